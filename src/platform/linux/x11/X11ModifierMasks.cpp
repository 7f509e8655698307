/*
 * Finds the X modifier bits behind each flag and translates modifier states with them. The masks
 * are a snapshot of the keymap, so they must be read again when it changes.
 */
#include "X11ModifierMasks.h"

#include "platform/api/ModifierFlags.h"

#include <initializer_list>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

// Joins the bits of all the keysyms; 0, when none of them is on a modifier, makes read fall back.
unsigned int modifiersOf(Display* display, std::initializer_list<KeySym> keysyms) {
    unsigned int mask = 0;
    for (KeySym keysym : keysyms)
        mask |= XkbKeysymToModifiers(display, keysym);
    return mask;
}

} // namespace

X11ModifierMasks X11ModifierMasks::read(Display* display) {
    X11ModifierMasks masks;
    masks.option = modifiersOf(display, {XK_Alt_L, XK_Alt_R});
    if (masks.option == 0)
        masks.option = Mod1Mask;
    masks.command = modifiersOf(display, {XK_Super_L, XK_Super_R});
    if (masks.command == 0)
        masks.command = Mod4Mask;
    // Comes after the fallback, so command can end up empty: with both on Mod1 (8), 8 & ~8 is 0
    // and no state gives the command flag.
    masks.command &= ~masks.option;
    masks.control = ControlMask;
    masks.shift = ShiftMask;
    masks.capsLock = LockMask;
    return masks;
}

// One shared bit is enough, so a mask of two modifiers matches either.
std::uint64_t X11ModifierMasks::flagsOf(unsigned int modifiers) const {
    namespace Flag = platform::ModifierFlag;
    std::uint64_t flags = 0;
    if (modifiers & command)
        flags |= Flag::command;
    if (modifiers & option)
        flags |= Flag::option;
    if (modifiers & control)
        flags |= Flag::control;
    if (modifiers & shift)
        flags |= Flag::shift;
    if (modifiers & capsLock)
        flags |= Flag::capsLock;
    return flags;
}

} // namespace tessavane::desktop
