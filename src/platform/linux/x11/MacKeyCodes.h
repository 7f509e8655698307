#pragma once

#include <cstdint>
#include <optional>

namespace tessavane::desktop {

/// What the keyboard of the reference platform does by itself on some keys, by virtual key code (their keysyms come
/// from `platform::KeyCodes`): the modifier a key holds, and the keys on which it sets the Function and numeric-pad
/// flags.
class MacKeyCodes {
public:
    /// The modifier flag the key itself holds (command, option, control, shift, caps lock); 0 for other keys.
    static std::uint64_t modifierFlagOf(int keyCode);

    /// Whether the keyboard sets the Function flag on this key by itself: arrows, F1–F20, Home, End, Page Up,
    /// Page Down and forward Delete.
    static bool carriesFunctionFlag(int keyCode);

    /// Whether the keyboard sets the numeric-pad flag on this key by itself: the keys that carry the Function flag
    /// and the keypad's keys.
    static bool carriesNumericPadFlag(int keyCode);

    /// The virtual key code of the key with this X keysym (as the key's unshifted symbol); none for a key the
    /// reference keyboard lacks.
    static std::optional<int> keyCodeOf(std::uint32_t keysym);
};

} // namespace tessavane::desktop
