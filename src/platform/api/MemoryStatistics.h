#pragma once

#include <QtGlobal>

#include <optional>

namespace tessavane::platform {

/// The system's memory as page counts, each of `pageSize` bytes.
struct MemoryPageCounts {
    quint64 pageSize = 0;
    /// Pages not in use.
    quint64 free = 0;
    /// Free pages that hold speculatively read data.
    quint64 speculative = 0;
    /// Pages whose content may be dropped without writing it anywhere.
    quint64 purgeable = 0;
    /// Pages backed by files (caches that can be dropped or written back).
    quint64 external = 0;
    /// Anonymous pages of processes.
    quint64 internal = 0;
    /// Pages that can never be moved out: the kernel's own and locked memory.
    quint64 wired = 0;
    /// Pages held by the memory compressor.
    quint64 compressor = 0;

    bool operator==(const MemoryPageCounts&) const = default;
};

/// System-wide memory figures. Callable from any thread.
class MemoryStatistics {
public:
    virtual ~MemoryStatistics() = default;

    /// The machine's physical memory in bytes.
    virtual quint64 physicalMemory() = 0;

    /// The current page counts; absent when they cannot be read.
    virtual std::optional<MemoryPageCounts> pageCounts() = 0;

    /// The kernel's own memory-pressure value, where the system keeps one; absent otherwise.
    virtual std::optional<qint32> pressureValue() = 0;
};

} // namespace tessavane::platform
