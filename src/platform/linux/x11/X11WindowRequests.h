#pragma once

#include <array>

// Xlib's own types, kept out of headers.
typedef struct _XDisplay Display;

namespace tessavane::desktop {

/// Requests to the window manager about a client window, as EWMH and ICCCM word them. Each is sent on the caller's
/// connection (not flushed) on behalf of the user, like a pager does (source indication 2), so that the window
/// manager does not weigh it against focus stealing.
class X11WindowRequests {
public:
    /// Any client message about the window (the root itself for requests about the desktop) to the window manager,
    /// as EWMH asks: sent to the root window for the substructure redirect and notify masks.
    static void send(Display* display, unsigned long root, unsigned long window, const char* messageType,
                     const std::array<long, 5>& data);

    /// `_NET_ACTIVE_WINDOW`: raise and focus the window, de-iconifying it.
    static void activate(Display* display, unsigned long root, unsigned long window);

    /// `_NET_MOVERESIZE_WINDOW` with NorthWest gravity: the frame's top-left corner goes to (x, y), the client keeps
    /// the size given, which the caller knows to be its size. Root-window pixels. The size goes with the position
    /// because some window managers mishandle a request that carries the position alone (they grow the window by its
    /// title bar).
    static void move(Display* display, unsigned long root, unsigned long window, int x, int y, int clientWidth,
                     int clientHeight);

    /// `_NET_MOVERESIZE_WINDOW` with NorthWest gravity, carrying the size alone: the client gets the size given (the
    /// frame is that plus the decorations), the frame's top-left corner stays. Root-window pixels.
    static void resize(Display* display, unsigned long root, unsigned long window, int clientWidth, int clientHeight);

    /// `_NET_CLOSE_WINDOW`: close the window as its close button does.
    static void close(Display* display, unsigned long root, unsigned long window);

    /// ICCCM's WM_CHANGE_STATE to IconicState (`XIconifyWindow`).
    static void iconify(Display* display, unsigned long window);

    /// A map request, which brings an iconified window back.
    static void deiconify(Display* display, unsigned long window);
};

} // namespace tessavane::desktop
