#include "X11WindowRequests.h"

#include <initializer_list>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

constexpr long kRequestSourcePager = 2;

void sendToWindowManager(Display* display, Window root, Window window, const char* message,
                         std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    int index = 0;
    for (const long datum : data)
        event.xclient.data.l[index++] = datum;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

void X11WindowRequests::activate(Display* display, unsigned long root, unsigned long window) {
    sendToWindowManager(display, root, window, "_NET_ACTIVE_WINDOW", {kRequestSourcePager, CurrentTime, None});
}

void X11WindowRequests::moveResize(Display* display, unsigned long root, unsigned long window, int x, int y,
                                   int clientWidth, int clientHeight) {
    // Bits 8-11 say that x, y, width and height are given, bits 12-15 hold the source, the low byte the gravity.
    constexpr long allGiven = 0xF << 8;
    const long flags = NorthWestGravity | allGiven | (kRequestSourcePager << 12);
    sendToWindowManager(display, root, window, "_NET_MOVERESIZE_WINDOW", {flags, x, y, clientWidth, clientHeight});
}

void X11WindowRequests::close(Display* display, unsigned long root, unsigned long window) {
    sendToWindowManager(display, root, window, "_NET_CLOSE_WINDOW", {CurrentTime, kRequestSourcePager});
}

void X11WindowRequests::iconify(Display* display, unsigned long window) {
    XIconifyWindow(display, window, XDefaultScreen(display));
}

void X11WindowRequests::deiconify(Display* display, unsigned long window) {
    XMapWindow(display, window);
}

} // namespace tessavane::desktop
