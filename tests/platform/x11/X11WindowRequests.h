#pragma once

#include <unistd.h>

// Xlib's macros clash with other headers, so include this one last.
#include <X11/Xlib.h>

namespace tessavane::test {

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

/// Waits until the window manager frames a window it is asked to map. Openbox announces itself on the root window
/// before its start is over and drops map requests that come meanwhile, so the request is repeated until one is
/// honoured; windows mapped afterwards are managed.
inline bool waitUntilWindowManagerFrames(Display* display, int milliseconds = 10000) {
    const Window probe = XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    constexpr int kStepMilliseconds = 10;
    bool framed = false;
    for (int waited = 0; !framed && waited < milliseconds; waited += kStepMilliseconds) {
        if (waited % 500 == 0)
            XMapWindow(display, probe);
        XSync(display, False);
        int count = 0;
        Atom* properties = XListProperties(display, probe, &count);
        for (int i = 0; i < count; ++i)
            framed = framed || properties[i] == extents;
        if (properties)
            XFree(properties);
        if (!framed)
            usleep(kStepMilliseconds * 1000);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}

} // namespace tessavane::test
