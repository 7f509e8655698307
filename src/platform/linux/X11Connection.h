#pragma once

#include "platform/api/ObserverList.h"

#include <memory>

// Xlib's own types, kept out of every header but this one.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

class QSocketNotifier;

namespace tessavane::desktop {

/// The program's own connection to the X server, separate from Qt's. Its socket is watched by the Qt event loop;
/// every event read from it goes to the listeners on the main thread, generic events with their data fetched.
class X11Connection {
public:
    /// Opens the display named by $DISPLAY (or the given name). Check `isOpen`.
    explicit X11Connection(const char* displayName = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    Display* display() const { return m_display; }
    unsigned long rootWindow() const;

    /// Calls the listener with every event read from the connection, until the subscription ends.
    platform::Subscription addEventListener(std::function<void(XEvent&)> listener);

    /// Sends buffered requests, then reads and hands out every event that has arrived.
    void dispatchPending();

private:
    Display* m_display = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    platform::ObserverList<XEvent&> m_listeners;
    struct IdleHook;
    std::unique_ptr<IdleHook> m_idleHook;
};

} // namespace tessavane::desktop
