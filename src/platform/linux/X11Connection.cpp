/*
 * Keeps a separate X connection and turns what arrives on it into calls to the listeners. Both the
 * socket notifier and the hook that runs before the event loop sleeps lead to `dispatchPending`,
 * which empties Xlib's queue. When the display cannot be opened, neither is set up and dispatching
 * does nothing.
 */
#include "X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <X11/Xlib.h>

namespace tessavane::desktop {

// Xlib may read events into its queue while it waits for a reply, where the socket notifier never sees them; they
// are handed out before the event loop goes back to sleep.
struct X11Connection::IdleHook {
    QMetaObject::Connection connection;
};

X11Connection::X11Connection(const char* displayName) : m_display(XOpenDisplay(displayName)) {
    if (!m_display)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { dispatchPending(); });
    m_idleHook = std::make_unique<IdleHook>();
    if (auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        m_idleHook->connection =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_notifier.get(), [this] {
                // `QueuedAlready` only counts the events in Xlib's queue, without touching the
                // socket, so the check is cheap enough for each sleep.
                if (XEventsQueued(m_display, QueuedAlready) > 0)
                    dispatchPending();
            });
}

// The hook and the notifier use the display and its socket, so both must go before the connection
// closes.
X11Connection::~X11Connection() {
    if (m_idleHook)
        QObject::disconnect(m_idleHook->connection);
    m_notifier.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long X11Connection::rootWindow() const {
    return m_display ? DefaultRootWindow(m_display) : 0;
}

platform::Subscription X11Connection::addEventListener(std::function<void(XEvent&)> listener) {
    return m_listeners.add(std::move(listener));
}

void X11Connection::dispatchPending() {
    if (!m_display)
        return;
    XFlush(m_display);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Data fetched here is freed right after the listeners return, so a listener must copy
        // what it wants to keep.
        const bool hasData = event.type == GenericEvent && XGetEventData(m_display, &event.xcookie);
        m_listeners.notify(event);
        if (hasData)
            XFreeEventData(m_display, &event.xcookie);
    }
}

} // namespace tessavane::desktop
