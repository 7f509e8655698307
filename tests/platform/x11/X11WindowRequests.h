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

} // namespace tessavane::test
