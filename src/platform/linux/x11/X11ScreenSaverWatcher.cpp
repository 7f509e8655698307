#include "X11ScreenSaverWatcher.h"

#include "X11Connection.h"

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace tessavane::desktop {

X11ScreenSaverWatcher::X11ScreenSaverWatcher(X11Connection& connection, Observer onChange)
    : m_connection(connection)
    , m_onChange(std::move(onChange)) {
    if (!m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return;
    m_eventBase = eventBase;
    // The selection is this connection's own; other clients' selections on the root window stay as they are.
    XScreenSaverSelectInput(display, m_connection.rootWindow(), ScreenSaverNotifyMask);
    XFlush(display);
    m_listening = m_connection.addEventListener([this](XEvent& event) {
        if (event.type != m_eventBase + ScreenSaverNotify)
            return;
        // A cycle (the saver changing its picture) is no change of state.
        const int state = reinterpret_cast<const XScreenSaverNotifyEvent&>(event).state;
        if (state == ScreenSaverOn || state == ScreenSaverOff)
            stateChanged(state == ScreenSaverOn);
    });
}

X11ScreenSaverWatcher::~X11ScreenSaverWatcher() {
    if (isAvailable() && m_connection.isOpen()) {
        XScreenSaverSelectInput(m_connection.display(), m_connection.rootWindow(), 0);
        XFlush(m_connection.display());
    }
}

void X11ScreenSaverWatcher::stateChanged(bool on) {
    // Only a change is news: the displays cannot fall asleep twice.
    if (m_asleep == on)
        return;
    m_asleep = on;
    if (m_onChange)
        m_onChange(on);
}

} // namespace tessavane::desktop
