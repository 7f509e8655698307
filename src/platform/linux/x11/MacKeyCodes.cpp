/*
 * Translates the virtual key code to its X keysym and compares that with named keysyms, so no key
 * code number appears here; the reverse lookup goes to the same key table. No state is kept
 * between calls.
 */
#include "MacKeyCodes.h"

#include "platform/api/KeyCodes.h"
#include "platform/api/ModifierFlags.h"

// Xlib's macros clash with other headers, so it comes last.
#include <X11/keysym.h>

namespace tessavane::desktop {

std::uint64_t MacKeyCodes::modifierFlagOf(int keyCode) {
    namespace Flag = platform::ModifierFlag;
    // Left and right variants listed together give the same flag, so the side is not told.
    switch (platform::KeyCodes::keysym(keyCode)) {
    case XK_Super_L:
        return Flag::command;
    case XK_Alt_L:
    case XK_Alt_R:
        return Flag::option;
    case XK_Control_L:
    case XK_Control_R:
        return Flag::control;
    case XK_Shift_L:
    case XK_Shift_R:
        return Flag::shift;
    case XK_Caps_Lock:
        return Flag::capsLock;
    default:
        return 0;
    }
}

bool MacKeyCodes::carriesFunctionFlag(int keyCode) {
    const unsigned long keysym = platform::KeyCodes::keysym(keyCode);
    // These keysyms are consecutive, so a range test covers all twenty keys.
    if (keysym >= XK_F1 && keysym <= XK_F20)
        return true;
    switch (keysym) {
    case XK_Left:
    case XK_Right:
    case XK_Up:
    case XK_Down:
    case XK_Home:
    case XK_End:
    case XK_Prior:
    case XK_Next:
    case XK_Delete:
        return true;
    default:
        return false;
    }
}

bool MacKeyCodes::carriesNumericPadFlag(int keyCode) {
    const unsigned long keysym = platform::KeyCodes::keysym(keyCode);
    // XK_Num_Lock lies just below XK_KP_Space and needs its own test; the keypad range ends right
    // before XK_F1.
    return carriesFunctionFlag(keyCode) || keysym == XK_Num_Lock || (keysym >= XK_KP_Space && keysym <= XK_KP_Equal);
}

std::optional<int> MacKeyCodes::keyCodeOf(std::uint32_t keysym) {
    return platform::KeyCodes::ofKeysym(keysym);
}

} // namespace tessavane::desktop
