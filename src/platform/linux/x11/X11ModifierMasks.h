#pragma once

#include <cstdint>

// Xlib's own types, kept out of headers.
typedef struct _XDisplay Display;

namespace tessavane::desktop {

/// Which X modifier bits express the program's modifier flags in the keymap the server has now: Super → command,
/// Alt → option, Control → control, Shift → shift, Lock → caps lock. Which of Mod1…Mod5 hold Super and Alt depends on
/// the keymap, so those two are discovered.
struct X11ModifierMasks {
    unsigned int command = 0;
    unsigned int option = 0;
    unsigned int control = 0;
    unsigned int shift = 0;
    unsigned int capsLock = 0;

    /// Reads the keymap's modifier map. Where it has no Super or Alt key, the usual places (Mod4, Mod1); a keymap that
    /// puts both on one modifier cannot tell them apart, and Alt keeps it.
    static X11ModifierMasks read(Display* display);

    /// The modifier flags an X modifier state holds.
    std::uint64_t flagsOf(unsigned int modifiers) const;
};

} // namespace tessavane::desktop
