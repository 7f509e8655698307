/*
 * Turns XKB events into modifier flags. The constructor selects the events, takes the starting
 * state and only then subscribes; from there each new modifier state, or the last one under a
 * freshly read map, goes through update, which calls the listener only when the flags differ.
 */
#include "X11Keyboard.h"

#include "X11Connection.h"
#include "X11Extensions.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {

X11Keyboard::X11Keyboard(X11Connection& connection, FlagsListener onChange)
    : m_connection(connection)
    , m_onChange(std::move(onChange)) {
    if (!connection.isOpen())
        return;
    Display* display = connection.display();
    const std::optional<int> eventBase = X11Extensions::loadXkb(display);
    if (!eventBase)
        return;
    // Only changes of the modifiers wake the program, and changes of which keys hold them.
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbModifierStateMask, XkbModifierStateMask);
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbMapNotify, XkbModifierMapMask, XkbModifierMapMask);
    // Read after selecting, so that a change in between still arrives as an event.
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return;
    // Set only once the steps that can fail have passed, since isAvailable goes by it.
    m_eventBase = *eventBase;
    readModifierMap();
    m_modifiers = state.mods;
    m_flags = m_masks.flagsOf(m_modifiers);
    m_listening = connection.addEventListener([this](XEvent& event) { handle(event); });
}

void X11Keyboard::readModifierMap() {
    m_masks = X11ModifierMasks::read(m_connection.display());
}

void X11Keyboard::handle(XEvent& event) {
    if (event.type != m_eventBase)
        return;
    auto& xkb = reinterpret_cast<XkbEvent&>(event);
    if (xkb.any.xkb_type == XkbStateNotify) {
        m_modifiers = xkb.state.mods;
        update(m_modifiers);
    } else if (xkb.any.xkb_type == XkbMapNotify) {
        // Xlib looks keysyms up in its own copy of the keymap, which must be refreshed before the
        // masks are read from it.
        XkbRefreshKeyboardMapping(&xkb.map);
        readModifierMap();
        update(m_modifiers);
    }
}

void X11Keyboard::update(unsigned int modifiers) {
    const std::uint64_t flags = m_masks.flagsOf(modifiers);
    if (flags == m_flags)
        return;
    m_flags = flags;
    if (m_onChange)
        m_onChange(flags);
}

} // namespace tessavane::desktop
