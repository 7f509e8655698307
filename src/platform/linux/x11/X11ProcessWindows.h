#pragma once

#include "XcbLazyConnection.h"

#include <QtGlobal>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tessavane::desktop {

/// The window manager's client windows of one process (by `_NET_WM_PID`, else the process the X server names, of
/// clients whose `WM_CLIENT_MACHINE` is this machine), read and asked to close on an XCB connection of its own, so
/// that background work can use it. Without a display or a window manager there are none.
class X11ProcessWindows {
public:
    explicit X11ProcessWindows(const char* displayName = nullptr);

    /// In `_NET_CLIENT_LIST` order.
    std::vector<std::uint32_t> clientsOf(qint64 pid);
    /// The clients of every local process at once, each list in `_NET_CLIENT_LIST` order, all read in one round trip.
    std::unordered_map<qint64, std::vector<std::uint32_t>> clientsByPid();

    /// The longest `_NET_WM_ICON` value (32-bit items) among the windows, all read in one round trip; empty when none
    /// has one.
    std::vector<unsigned long> largestIconOf(const std::vector<unsigned long>& windows);

    /// For each window, whether the window manager keeps it minimised (`_NET_WM_STATE_HIDDEN`: a window merely on
    /// another desktop is not), all read in one round trip.
    std::vector<bool> minimised(const std::vector<unsigned long>& windows);

    /// Sends `_NET_CLOSE_WINDOW` for each of the process's windows, as their close buttons do; the number of
    /// requests that went out.
    int closeClientsOf(qint64 pid);

private:
    XcbLazyConnection m_x11;
};

} // namespace tessavane::desktop
