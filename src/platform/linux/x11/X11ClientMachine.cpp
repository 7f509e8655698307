/*
 * Decides whether a window's client runs on this host, and so whether its process number means
 * anything here. The machine name is normalised the same way throughout. An empty result counts as
 * unnamed, which localPid rejects and pidOfUnnamedMachine requires, so at most one of them gives a
 * nonzero number for the same input.
 */
#include "X11ClientMachine.h"

#include <unistd.h>

#include <climits>

namespace tessavane::desktop::x11client {

namespace {

QByteArray thisHostName() {
    // The buffer starts zeroed and its last byte is withheld from gethostname, so even a cut-off
    // name ends in a zero byte.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QByteArray(name).toLower();
}

// The machine's name: up to a zero byte, without blanks around it, in small letters.
QByteArray x11ClientMachineName(const QByteArray& clientMachine) {
    QByteArray machine = clientMachine;
    if (const qsizetype end = machine.indexOf('\0'); end >= 0)
        machine.truncate(end);
    return machine.trimmed().toLower();
}

} // namespace

bool isThisMachine(const QByteArray& clientMachine) {
    const QByteArray machine = x11ClientMachineName(clientMachine);
    // Looked up each time: the host may be renamed while the program runs.
    const QByteArray host = thisHostName();
    if (machine.isEmpty() || host.isEmpty())
        return false;
    if (machine == host)
        return true;
    // "box.lan" qualifies "box": 7 > 4 and the byte at index 3 is a dot. "box." fails the size
    // test, and "boxer" has no dot there.
    const auto qualifies = [](const QByteArray& full, const QByteArray& shortName) {
        return full.size() > shortName.size() + 1 && full.startsWith(shortName) && full.at(shortName.size()) == '.' &&
               !shortName.contains('.');
    };
    return qualifies(machine, host) || qualifies(host, machine);
}

qint64 localPid(const std::vector<std::uint32_t>& pidItems, const QByteArray& clientMachine) {
    if (pidItems.empty() || !isThisMachine(clientMachine))
        return 0;
    return static_cast<qint64>(pidItems.front());
}

qint64 pidOfUnnamedMachine(const std::vector<std::uint32_t>& pidItems, const QByteArray& clientMachine) {
    if (pidItems.empty() || !x11ClientMachineName(clientMachine).isEmpty())
        return 0;
    return static_cast<qint64>(pidItems.front());
}

bool asksServer(const QByteArray& clientMachine) {
    return x11ClientMachineName(clientMachine).isEmpty() || isThisMachine(clientMachine);
}

} // namespace tessavane::desktop::x11client
