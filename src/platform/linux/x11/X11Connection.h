#pragma once

#include "platform/api/ObserverList.h"

#include <functional>
#include <memory>

// Xlib's own types, kept out of every header but this one.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

class QSocketNotifier;

namespace tessavane::desktop {

/// The program's own connection to the X server, separate from Qt's. Its socket is watched by the Qt event loop;
/// every event read from it goes to the listeners on the main thread, generic events with their data fetched.
/// When the server goes away the connection closes quietly (`isOpen` turns false) instead of ending the process, and
/// protocol errors on it are counted rather than reported by Xlib's handler (whose default ends the process).
class X11Connection {
public:
    /// Opens the display named by $DISPLAY (or the given name). Check `isOpen`.
    explicit X11Connection(const char* displayName = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    /// Whether the connection is usable: it opened and the server has not gone away since.
    bool isOpen() const { return m_display != nullptr && !m_broken; }
    /// The Xlib display; only to be used while `isOpen`.
    Display* display() const { return m_display; }
    /// The default screen's root window, or 0 when the connection is not open.
    unsigned long rootWindow() const;

    /// How many X protocol errors this connection has received. Compare it before and after a request, after a reply
    /// or `XSync`, to learn whether the request failed.
    unsigned long errorCount() const { return m_errorCount; }

    /// Calls the listener with every event read from the connection, until the subscription ends.
    platform::Subscription addEventListener(std::function<void(XEvent&)> listener);

    /// Calls the listener after each batch of events read together has been handed out, so that work needed once per
    /// batch (a round trip, say) is not done once per event.
    platform::Subscription addBatchListener(std::function<void()> listener);

    /// Sends buffered requests, then reads and hands out every event that has arrived.
    void dispatchPending();

    /// Shows `visit` every event that has reached the connection and waits to be handed out (what has arrived is read
    /// first), in order, and takes none: each still goes to every listener. Generic events come without their data.
    /// `visit` must not use the connection.
    void peekPending(std::function<void(const XEvent&)> visit);

private:
    friend struct X11ConnectionHandlers;
    static void onConnectionLost(Display* display, void* connection);

    Display* m_display = nullptr;
    bool m_broken = false;
    unsigned long m_errorCount = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    platform::ObserverList<XEvent&> m_listeners;
    platform::ObserverList<> m_batchListeners;
    struct IdleHook;
    std::unique_ptr<IdleHook> m_idleHook;
};

} // namespace tessavane::desktop
