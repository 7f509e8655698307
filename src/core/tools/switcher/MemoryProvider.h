#pragma once

#include "platform/api/MemoryStatistics.h"
#include "platform/api/ProcessTable.h"

#include <QString>

#include <optional>

namespace tessavane::tools {

/// Every memory and usage figure the application switcher shows: the system's memory split, the pressure level,
/// one process's usage, and the short text of a byte count. Keeps no state; each reading is made afresh. Callable
/// from any thread.
class MemoryProvider {
public:
    /// The system's memory in bytes. After a successful reading `used` ≤ `total` and `wired` + `appMemory` +
    /// `compressed` ≥ `used`; after a failed one only `total` is filled.
    struct SystemMemory {
        quint64 total = 0;
        quint64 used = 0;
        quint64 appMemory = 0;
        quint64 wired = 0;
        quint64 compressed = 0;

        bool operator==(const SystemMemory&) const = default;
    };

    /// One process's memory in bytes, processor time in milliseconds and idle wake-ups.
    struct ProcessUsage {
        quint64 memoryBytes = 0;
        quint64 cpuTimeMs = 0;
        quint64 idleWakeups = 0;

        bool operator==(const ProcessUsage&) const = default;
    };

    MemoryProvider(platform::MemoryStatistics& memory, platform::ProcessTable& processes);

    SystemMemory systemMemory() const;

    /// The footprint reading, else the task reading (with 0 idle wake-ups); absent when neither can be read.
    std::optional<ProcessUsage> processUsage(qint64 pid) const;

    /// 0 (normal), 1 (elevated) or 2 (critical): from the kernel's pressure value where it gives one of its known
    /// levels, else from the share of memory used.
    quint8 pressureLevel(const SystemMemory& memory) const;

    /// "12 GB", "1.5 MB", "0 KB": gigabytes (one decimal below 10 when not whole), else megabytes (one decimal below
    /// 100), else kilobytes, rounded as printf rounds.
    static QString formatBytes(quint64 bytes);

    /// The memory split from the physical size and the page counts (absent: a failed reading).
    static SystemMemory systemMemoryFrom(quint64 total, const std::optional<platform::MemoryPageCounts>& counts);

private:
    platform::MemoryStatistics& m_memory;
    platform::ProcessTable& m_processes;
};

} // namespace tessavane::tools
