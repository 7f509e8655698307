#pragma once

#include "X11ClientWindows.h"

#include <QRect>

#include <array>
#include <optional>
#include <vector>

namespace tessavane::desktop {

class X11Connection;

/// The window manager's side of the desktop as the EWMH standard has it: the hints it keeps on the root window and
/// on its clients, read on one of the program's X connections, and the requests it takes as client messages to the
/// root window. Requests are queued; `sync` sends them and tells whether any failed. Main thread only.
class EwmhRequests {
public:
    /// The connection must be open and outlive this.
    explicit EwmhRequests(X11Connection& connection);

    /// Whether a window manager that follows the standard runs now: the root's `_NET_SUPPORTING_WM_CHECK` names a
    /// window that names itself (a stale hint left by one that ended does not count).
    bool hasWindowManager();
    /// Whether the window manager lists the hint (an atom name) in `_NET_SUPPORTED`.
    bool supports(const char* hint);

    /// The window `_NET_ACTIVE_WINDOW` names; none when it names no window.
    std::optional<unsigned long> activeWindow();
    /// The managed windows, `_NET_CLIENT_LIST`, oldest first.
    std::vector<unsigned long> clients();
    /// The window's process (`X11ClientWindows::pidOf`); none when its `WM_CLIENT_MACHINE` is not this machine.
    std::optional<long> processOf(unsigned long window);
    /// The window's `_NET_WM_WINDOW_TYPE`, most preferred first (empty when unset).
    std::vector<unsigned long> typesOf(unsigned long window);
    /// The kind of window, by the rule the window list and the window elements follow (`X11ClientWindows`).
    X11ClientWindows::Kind kindOf(unsigned long window);

    /// A cardinal the window manager keeps on the root window (`_NET_CURRENT_DESKTOP`, say).
    std::optional<long> rootCardinal(const char* name);
    /// The desktop's work area, from `_NET_WORKAREA`.
    std::optional<QRect> workArea(long desktop);
    /// The sizes of a window's client and of its frame (the client's grown by its border and `_NET_FRAME_EXTENTS`).
    struct Sizes {
        QSize client;
        QSize frame;
    };
    /// The window's sizes; none without extents. The position is not read.
    std::optional<Sizes> sizes(unsigned long window);

    /// Queues a client message about the window (`None` for the root itself) to the window manager, as the standard
    /// asks: to the root window, for the substructure redirect and notify masks.
    void send(unsigned long window, const char* messageType, const std::array<long, 5>& data);
    /// Queues the ICCCM request to iconify the window.
    void iconify(unsigned long window);
    /// Sends what was queued and waits for the server to handle it; false when a request since the last sync failed
    /// (a window that went away).
    bool sync();

    /// The atom of the name, made when missing.
    unsigned long atom(const char* name);

private:
    X11Connection& m_connection;
    unsigned long m_errorsBefore = 0;
    std::optional<std::vector<unsigned long>> m_supported;
};

} // namespace tessavane::desktop
