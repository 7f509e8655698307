/*
 * Reports which modifier keys are in effect as platform flags, using the XKB extension. The
 * constructor reads the starting state; afterwards `handle` takes state and keymap events, and
 * `update` calls the listener only when the translated flags differ from the last ones. `flagsFor`
 * depends on the masks from `readModifierMap`, so these must be read before any translation.
 */
#include "X11Keyboard.h"

#include "X11Connection.h"
#include "platform/api/EventMonitors.h"

#include <initializer_list>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tessavane::desktop {

namespace {

// A keysym bound to no modifier adds nothing, so zero means that none of the keys is in use as a
// modifier.
unsigned int modifiersOf(Display* display, std::initializer_list<KeySym> keysyms) {
    unsigned int mask = 0;
    for (KeySym keysym : keysyms)
        mask |= XkbKeysymToModifiers(display, keysym);
    return mask;
}

} // namespace

X11Keyboard::X11Keyboard(X11Connection& connection, FlagsListener onChange)
    : m_connection(connection)
    , m_onChange(std::move(onChange)) {
    if (!connection.isOpen())
        return;
    Display* display = connection.display();
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // Without XKB, or without a first state, no listener is registered and the flags are never
    // updated.
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
        return;
    // Only changes of the modifiers wake the program, and changes of which keys hold them.
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbModifierStateMask, XkbModifierStateMask);
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbMapNotify, XkbModifierMapMask, XkbModifierMapMask);
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return;
    m_eventBase = eventBase;
    readModifierMap();
    m_modifiers = state.mods;
    m_flags = flagsFor(m_modifiers);
    m_listening = connection.addEventListener([this](XEvent& event) { handle(event); });
}

// With Super on Mod4 (0x40) and Alt on Mod1 (0x08) the masks stay apart. With both on Mod1 the
// command mask ends as zero, and `flagsFor` then never sets the command flag.
void X11Keyboard::readModifierMap() {
    Display* display = m_connection.display();
    // Falls back to the usual places when the keymap has no such key.
    m_commandMask = modifiersOf(display, {XK_Super_L, XK_Super_R});
    if (m_commandMask == 0)
        m_commandMask = Mod4Mask;
    m_optionMask = modifiersOf(display, {XK_Alt_L, XK_Alt_R});
    if (m_optionMask == 0)
        m_optionMask = Mod1Mask;
    // A keymap that puts Super and Alt on one modifier cannot tell them apart; Alt keeps it.
    m_commandMask &= ~m_optionMask;
}

void X11Keyboard::handle(XEvent& event) {
    // All XKB events share one event type, the extension's base; `xkb_type` tells them apart.
    if (event.type != m_eventBase)
        return;
    auto& xkb = reinterpret_cast<XkbEvent&>(event);
    if (xkb.any.xkb_type == XkbStateNotify) {
        m_modifiers = xkb.state.mods;
        update(m_modifiers);
    } else if (xkb.any.xkb_type == XkbMapNotify) {
        // Xlib caches the keymap, so it must be refreshed before the masks are read or they would
        // come from the old map.
        XkbRefreshKeyboardMapping(&xkb.map);
        readModifierMap();
        // The modifiers have not changed, but their meaning may have, so the stored ones are
        // translated again.
        update(m_modifiers);
    }
}

void X11Keyboard::update(unsigned int modifiers) {
    const std::uint64_t flags = flagsFor(modifiers);
    // A change outside the known masks, such as Num Lock on Mod2, ends here.
    if (flags == m_flags)
        return;
    m_flags = flags;
    if (m_onChange)
        m_onChange(flags);
}

// Control and Shift together arrive as 0x05 and give those two flags.
std::uint64_t X11Keyboard::flagsFor(unsigned int modifiers) const {
    namespace Flag = platform::ModifierFlag;
    std::uint64_t flags = 0;
    if (modifiers & m_commandMask)
        flags |= Flag::command;
    if (modifiers & m_optionMask)
        flags |= Flag::option;
    if (modifiers & ControlMask)
        flags |= Flag::control;
    if (modifiers & ShiftMask)
        flags |= Flag::shift;
    if (modifiers & LockMask)
        flags |= Flag::capsLock;
    return flags;
}

} // namespace tessavane::desktop
