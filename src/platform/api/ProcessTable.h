#pragma once

#include "ApplicationSandbox.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessavane::platform {

/// One process, told apart from any later process that is given the same number: its id, when it started and the
/// user it runs as. Every request that acts on a process names it this way.
struct ProcessIdentity {
    qint64 pid = 0;
    /// When the process started, in the kernel's own units (clock ticks since boot on Linux).
    quint64 startTime = 0;
    /// The user the process runs as.
    quint32 uid = 0;

    bool operator==(const ProcessIdentity&) const = default;
};

/// What one reading of a process's status gives.
struct ProcessEntry {
    ProcessIdentity identity;
    /// The process's name as the system reports it (never cut short where the full name can be found).
    QString name;
    /// The parent's process id; 0 when it has none.
    qint64 parent = 0;
    /// Whether it has ended and waits for its parent to collect it.
    bool zombie = false;
    /// Whether the name may be only the beginning of a longer one: the system keeps a name that long at most, and
    /// the rest could not be found.
    bool nameMayBeCutShort = false;

    bool operator==(const ProcessEntry&) const = default;
};

/// A process's own memory and processor figures, as the system accounts them to it.
struct ProcessFootprint {
    /// Memory that belongs to the process alone (not shared with others, not backed by a file), in bytes.
    quint64 bytes = 0;
    /// User and system processor time, in milliseconds.
    quint64 cpuTimeMs = 0;
    /// Wake-ups from idle; 0 where the system does not count them.
    quint64 idleWakeups = 0;

    bool operator==(const ProcessFootprint&) const = default;
};

/// The plainer task reading: resident memory and processor time.
struct ProcessTaskReading {
    quint64 residentBytes = 0;
    quint64 cpuTimeMs = 0;

    bool operator==(const ProcessTaskReading&) const = default;
};

/// Where a process shows its windows, as its environment says.
enum class ProcessDisplay {
    /// The display this program shows its windows on.
    thisDisplay,
    /// No display at all: it shows no windows.
    none,
    /// Another display (another X server, or a Wayland compositor): its windows cannot be seen from here.
    otherDisplay,
    /// Its environment cannot be read.
    unknown,
};

/// The system's table of processes. Every reading is made afresh when asked; nothing is cached. A process that does
/// not exist, or that this user may not read, gives an absent answer. Callable from any thread.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;

    /// The ids of every process, in the system's order. Empty when the table cannot be read.
    virtual std::vector<qint64> processIds() = 0;

    /// One reading of a process's status: identity, name, parent and whether it is a zombie.
    virtual std::optional<ProcessEntry> entry(qint64 pid) = 0;

    /// The identity alone of `entry`, where it costs less to read.
    virtual std::optional<ProcessIdentity> identity(qint64 pid) {
        const std::optional<ProcessEntry> read = entry(pid);
        return read ? std::optional(read->identity) : std::nullopt;
    }

    /// The absolute path of the process's executable.
    virtual std::optional<QString> executablePath(qint64 pid) = 0;

    /// The executable path followed by the process's arguments (its first included), separated by blanks. Never its
    /// environment.
    virtual std::optional<QString> argumentText(qint64 pid) = 0;

    /// Where the process shows its windows, from the display its environment names. Nothing else of the environment
    /// is read or kept.
    virtual ProcessDisplay display(qint64 pid) = 0;

    /// The sandbox of a package system the process runs in, as the system marks it (on Linux a Flatpak sandbox's
    /// `/.flatpak-info` or its `app-flatpak-ID-….scope` control group, a Snap's `snap.NAME.…` control group or an
    /// executable under `/snap/NAME/`); absent when it runs in none, or that cannot be read.
    virtual std::optional<ApplicationSandbox> sandbox(qint64 pid) = 0;

    /// The process's memory footprint and processor time.
    virtual std::optional<ProcessFootprint> footprint(qint64 pid) = 0;

    /// The process's resident memory and processor time.
    virtual std::optional<ProcessTaskReading> taskReading(qint64 pid) = 0;

    /// This program's own process.
    virtual ProcessIdentity currentProcess() = 0;
};

} // namespace tessavane::platform
