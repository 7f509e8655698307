#pragma once

#include <cstdint>

namespace tessavane::desktop {

/// The one table between the virtual key codes of a US keyboard and X keysyms, with the keys on which the keyboard
/// itself sets the Function and numeric-pad flags.
class MacKeyCodes {
public:
    /// The keysym of the key at that place; 0 when the code has no counterpart.
    static unsigned long keysymOf(int keyCode);

    /// The virtual key code of the key that carries the keysym; -1 when no key does.
    static int keyCodeOf(unsigned long keysym);

    /// The modifier flag the key itself holds (command, option, control, shift, caps lock); 0 for other keys.
    static std::uint64_t modifierFlagOf(int keyCode);

    /// Whether the keyboard sets the Function flag on this key by itself: arrows, F1–F20, Home, End, Page Up,
    /// Page Down and forward Delete.
    static bool carriesFunctionFlag(int keyCode);

    /// Whether the keyboard sets the numeric-pad flag on this key by itself: the keys that carry the Function flag
    /// and the keypad's keys.
    static bool carriesNumericPadFlag(int keyCode);
};

} // namespace tessavane::desktop
