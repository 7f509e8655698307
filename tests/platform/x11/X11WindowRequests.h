#pragma once

#include <QString>

#include <unistd.h>

#include <vector>

// Xlib's macros clash with other headers, so include this one last.
#include <X11/Xlib.h>

namespace tessavane::test {

/// The requests other clients send the window manager, as a client listening on the root window sees them: on a
/// connection of its own that selects the substructure's notifications there.
class WindowManagerRequests {
public:
    WindowManagerRequests() : m_display(XOpenDisplay(nullptr)) {
        if (m_display) {
            XSelectInput(m_display, XDefaultRootWindow(m_display), SubstructureNotifyMask);
            XSync(m_display, False);
        }
    }
    ~WindowManagerRequests() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    WindowManagerRequests(const WindowManagerRequests&) = delete;
    WindowManagerRequests& operator=(const WindowManagerRequests&) = delete;

    /// The client messages of the type that have come since the last call, in their order.
    std::vector<XClientMessageEvent> take(const char* messageType) {
        std::vector<XClientMessageEvent> found;
        if (!m_display)
            return found;
        XSync(m_display, False);
        const Atom type = XInternAtom(m_display, messageType, False);
        XEvent event{};
        while (XCheckTypedEvent(m_display, ClientMessage, &event))
            if (event.xclient.message_type == type)
                found.push_back(event.xclient);
        return found;
    }

private:
    Display* m_display;
};

/// Asks the window to close as a window manager does when the user closes it (WM_DELETE_WINDOW).
inline void sendDeleteWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

/// The window's title as its client set it (_NET_WM_NAME); empty when it has none.
inline QString netWmName(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QString text;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 8)
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    if (data)
        XFree(data);
    return text;
}

} // namespace tessavane::test
