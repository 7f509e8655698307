#include "X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <vector>

#include <X11/Xlib.h>

namespace tessavane::desktop {

namespace {

// Xlib's error handlers are process-wide, and the defaults end the process. Ours keep the program's own connections
// alive: a protocol error is counted, an I/O error (the server went away) returns so that the connection's exit
// handler marks it closed. Every other display (Qt's) goes to the handler that was in place, so it behaves as before.
// Main thread only, like every use of these connections.
std::vector<X11Connection*> g_connections;
XErrorHandler g_previousErrorHandler = nullptr;
XIOErrorHandler g_previousIOErrorHandler = nullptr;

} // namespace

struct X11ConnectionHandlers {
    static X11Connection* find(Display* display) {
        auto it = std::find_if(g_connections.begin(), g_connections.end(),
                               [display](X11Connection* c) { return c->m_display == display; });
        return it == g_connections.end() ? nullptr : *it;
    }
    static int onError(Display* display, XErrorEvent* error) {
        if (X11Connection* connection = find(display)) {
            ++connection->m_errorCount;
            return 0;
        }
        return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
    }
    static int onIOError(Display* display) {
        if (find(display))
            return 0;
        return g_previousIOErrorHandler ? g_previousIOErrorHandler(display) : 0;
    }
    static void install() {
        // Installed again whenever a connection opens, in case another handler was set meanwhile.
        if (const XErrorHandler previous = XSetErrorHandler(onError); previous != onError)
            g_previousErrorHandler = previous;
        if (const XIOErrorHandler previous = XSetIOErrorHandler(onIOError); previous != onIOError)
            g_previousIOErrorHandler = previous;
    }
};

// Xlib reads events into its queue (and the library below it into its own) while it waits for a reply or flushes,
// where the socket notifier never sees them; they are handed out when the event loop wakes and before it sleeps.
struct X11Connection::IdleHook {
    QMetaObject::Connection beforeSleep;
    QMetaObject::Connection afterWaking;
};

X11Connection::X11Connection(const char* displayName) : m_display(XOpenDisplay(displayName)) {
    if (!m_display)
        return;
    g_connections.push_back(this);
    X11ConnectionHandlers::install();
    XSetIOErrorExitHandler(m_display, &X11Connection::onConnectionLost, this);
    m_notifier = std::make_unique<QSocketNotifier>(XConnectionNumber(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { dispatchPending(); });
    m_idleHook = std::make_unique<IdleHook>();
    if (auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread())) {
        // Before sleeping, also look into the library's own buffer behind Xlib's queue (a non-blocking read).
        m_idleHook->beforeSleep =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_notifier.get(), [this] {
                if (isOpen() && XPending(m_display) > 0)
                    dispatchPending();
            });
        // A loop that never sleeps (one spun with processEvents) still sees what waits in Xlib's queue.
        m_idleHook->afterWaking =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, m_notifier.get(), [this] {
                if (isOpen() && XEventsQueued(m_display, QueuedAlready) > 0)
                    dispatchPending();
            });
    }
}

X11Connection::~X11Connection() {
    if (m_idleHook) {
        QObject::disconnect(m_idleHook->beforeSleep);
        QObject::disconnect(m_idleHook->afterWaking);
    }
    m_notifier.reset();
    if (!m_display)
        return;
    // Closing a connection whose server went away only frees it: Xlib sends nothing once it has seen the I/O error.
    XCloseDisplay(m_display);
    g_connections.erase(std::remove(g_connections.begin(), g_connections.end(), this), g_connections.end());
}

void X11Connection::onConnectionLost(Display*, void* connection) {
    // Called from inside Xlib; only flags are set here. The socket stays readable at its end, so it is no longer
    // watched.
    auto* self = static_cast<X11Connection*>(connection);
    self->m_broken = true;
    if (self->m_notifier)
        self->m_notifier->setEnabled(false);
}

unsigned long X11Connection::rootWindow() const {
    return isOpen() ? XDefaultRootWindow(m_display) : 0;
}

platform::Subscription X11Connection::addEventListener(std::function<void(XEvent&)> listener) {
    return m_listeners.add(std::move(listener));
}

platform::Subscription X11Connection::addBatchListener(std::function<void()> listener) {
    return m_batchListeners.add(std::move(listener));
}

void X11Connection::dispatchPending() {
    if (!isOpen())
        return;
    XFlush(m_display);
    while (isOpen() && XPending(m_display) > 0) {
        while (isOpen() && XEventsQueued(m_display, QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            const bool hasData = event.type == GenericEvent && XGetEventData(m_display, &event.xcookie);
            m_listeners.notify(event);
            if (hasData)
                XFreeEventData(m_display, &event.xcookie);
        }
        if (isOpen())
            m_batchListeners.notify();
    }
}

void X11Connection::peekPending(std::function<void(const XEvent&)> visit) {
    if (!isOpen())
        return;
    // The predicate sees each queued event once, those read from the socket meanwhile too; refusing every one, it
    // takes none off the queue.
    XEvent unused;
    XCheckIfEvent(
        m_display, &unused,
        [](Display*, XEvent* queued, XPointer visitor) -> Bool {
            (*reinterpret_cast<const std::function<void(const XEvent&)>*>(visitor))(*queued);
            return False;
        },
        reinterpret_cast<XPointer>(&visit));
}

} // namespace tessavane::desktop
