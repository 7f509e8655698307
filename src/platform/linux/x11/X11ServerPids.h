#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <vector>

// XCB's own type, kept out of headers.
struct xcb_connection_t;

namespace tessavane::desktop::x11client {

/// The processes of the clients that made the windows, as the X server knows them (its X-Resource extension, 1.2:
/// the process at the other end of a local connection), in the windows' order, asked for all of them in one round
/// trip; 0 where the server does not know (a client over the network, a window gone, a server without the
/// extension). All 0 when the server's process numbers are not this machine's (it runs in another process
/// namespace): it must name this connection's own process by this process's number.
std::vector<qint64> serverPids(xcb_connection_t* connection, const std::vector<std::uint32_t>& windows);

/// Where a window sets no `_NET_WM_PID` (its `pidItems` empty), the process the X server names (`serverPids`) takes
/// its place, for all such windows in one round trip; a window of another machine is not asked about (`asksServer`).
/// `machines` holds each window's `WM_CLIENT_MACHINE`.
void addServerPids(xcb_connection_t* connection, const std::vector<std::uint32_t>& windows,
                   const std::vector<QByteArray>& machines, std::vector<std::vector<std::uint32_t>>& pidItems);

} // namespace tessavane::desktop::x11client
