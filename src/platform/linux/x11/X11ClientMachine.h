#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace tessavane::desktop {

/// A window's `_NET_WM_PID` names a process of the machine its client runs on, which its `WM_CLIENT_MACHINE` names:
/// a program of another machine shown here over the network sets a number that means another process, or none, on
/// this one. These say when the number is this machine's.
namespace x11client {

/// Whether the client machine (the bytes of `WM_CLIENT_MACHINE`, up to a zero byte) is this one: the same host name,
/// letter case ignored, the one name qualified with a domain the other lacks counting as the same. An absent or empty
/// name is not this machine.
bool isThisMachine(const QByteArray& clientMachine);

/// The process of the `_NET_WM_PID` value (its 32-bit items) when the client machine is this one; 0 otherwise, as for
/// a window that names no process.
qint64 localPid(const std::vector<std::uint32_t>& pidItems, const QByteArray& clientMachine);

/// The process of the `_NET_WM_PID` value when the window names no client machine (none, or an empty name): most
/// likely a local client that left the machine out, though nothing proves it; 0 otherwise.
qint64 pidOfUnnamedMachine(const std::vector<std::uint32_t>& pidItems, const QByteArray& clientMachine);

/// Whether the X server may be asked which process made a window of the client machine: this machine's or an
/// unnamed one's. Another machine's client reaches the server through a local go-between (a forwarding ssh), whose
/// process the server would name.
bool asksServer(const QByteArray& clientMachine);

} // namespace x11client
} // namespace tessavane::desktop
