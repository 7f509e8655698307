#include "X11WindowRequests.h"

#include <algorithm>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

constexpr long kRequestSourcePager = 2;

// Bits 8-11 of a move-and-resize request say which of x, y, width and height it carries; the window manager keeps
// the others as they are at the moment it handles the request, so that a move and a resize sent one after the other
// do not undo each other.
constexpr long kGivenX = 1L << 8;
constexpr long kGivenY = 1L << 9;
constexpr long kGivenWidth = 1L << 10;
constexpr long kGivenHeight = 1L << 11;

// The low byte holds the gravity, bits 12-15 the source.
long moveResizeFlags(long given) {
    return NorthWestGravity | given | (kRequestSourcePager << 12);
}

} // namespace

void X11WindowRequests::send(Display* display, unsigned long root, unsigned long window, const char* messageType,
                             const std::array<long, 5>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, messageType, False);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11WindowRequests::activate(Display* display, unsigned long root, unsigned long window) {
    send(display, root, window, "_NET_ACTIVE_WINDOW", {kRequestSourcePager, CurrentTime, None, 0, 0});
}

void X11WindowRequests::move(Display* display, unsigned long root, unsigned long window, int x, int y, int clientWidth,
                             int clientHeight) {
    send(display, root, window, "_NET_MOVERESIZE_WINDOW",
         {moveResizeFlags(kGivenX | kGivenY | kGivenWidth | kGivenHeight), x, y, clientWidth, clientHeight});
}

void X11WindowRequests::resize(Display* display, unsigned long root, unsigned long window, int clientWidth,
                               int clientHeight) {
    send(display, root, window, "_NET_MOVERESIZE_WINDOW",
         {moveResizeFlags(kGivenWidth | kGivenHeight), 0, 0, clientWidth, clientHeight});
}

void X11WindowRequests::close(Display* display, unsigned long root, unsigned long window) {
    send(display, root, window, "_NET_CLOSE_WINDOW", {CurrentTime, kRequestSourcePager, 0, 0, 0});
}

void X11WindowRequests::iconify(Display* display, unsigned long window) {
    XIconifyWindow(display, window, XDefaultScreen(display));
}

void X11WindowRequests::deiconify(Display* display, unsigned long window) {
    XMapWindow(display, window);
}

} // namespace tessavane::desktop
