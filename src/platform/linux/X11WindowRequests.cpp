/*
 * Asks the window manager to act on windows of other clients, mostly through EWMH client messages
 * that `send` builds and addresses to the root window. No method waits for an answer, so the
 * window manager may still refuse or alter a request.
 */
#include "X11WindowRequests.h"

#include <algorithm>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

// EWMH uses 2 for pagers and other tools that act on the user's direct wish.
constexpr long kRequestSourcePager = 2;

} // namespace

void X11WindowRequests::send(Display* display, unsigned long root, unsigned long window, const char* messageType,
                             const std::array<long, 5>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, messageType, False);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    // Window managers select these substructure masks on the root window, which is how the message
    // reaches them. Xlib may buffer it until the next flush.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11WindowRequests::activate(Display* display, unsigned long root, unsigned long window) {
    send(display, root, window, "_NET_ACTIVE_WINDOW", {kRequestSourcePager, CurrentTime, None, 0, 0});
}

void X11WindowRequests::moveResize(Display* display, unsigned long root, unsigned long window, int x, int y,
                                   int clientWidth, int clientHeight) {
    // Bits 8-11 say that x, y, width and height are given, bits 12-15 hold the source, the low byte the gravity.
    constexpr long allGiven = 0xF << 8;
    // The value works out as 1 | 0xF00 | 0x2000 = 0x2F01.
    const long flags = NorthWestGravity | allGiven | (kRequestSourcePager << 12);
    send(display, root, window, "_NET_MOVERESIZE_WINDOW", {flags, x, y, clientWidth, clientHeight});
}

// Here the time comes before the source, the reverse of the order in `activate`.
void X11WindowRequests::close(Display* display, unsigned long root, unsigned long window) {
    send(display, root, window, "_NET_CLOSE_WINDOW", {CurrentTime, kRequestSourcePager, 0, 0, 0});
}

void X11WindowRequests::iconify(Display* display, unsigned long window) {
    XIconifyWindow(display, window, XDefaultScreen(display));
}

// Mapping an iconified window is the ICCCM way back to the normal state.
void X11WindowRequests::deiconify(Display* display, unsigned long window) {
    XMapWindow(display, window);
}

} // namespace tessavane::desktop
