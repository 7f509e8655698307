/*
 * Turns raw kernel readings into the memory figures, pressure level and size texts to be shown.
 * systemMemory passes the physical size and page counts to the static systemMemoryFrom, whose
 * result a caller can hand to pressureLevel as the fallback for a missing kernel level. Process
 * usage comes separately from the process table.
 */
#include "MemoryProvider.h"

#include "platform/api/CNumbers.h"

#include <algorithm>
#include <cmath>

namespace tessavane::tools {

MemoryProvider::MemoryProvider(platform::MemoryStatistics& memory, platform::ProcessTable& processes)
    : m_memory(memory)
    , m_processes(processes) {}

MemoryProvider::SystemMemory MemoryProvider::systemMemory() const {
    return systemMemoryFrom(m_memory.physicalMemory(), m_memory.pageCounts());
}

MemoryProvider::SystemMemory MemoryProvider::systemMemoryFrom(quint64 total,
                                                              const std::optional<platform::MemoryPageCounts>& counts) {
    SystemMemory memory;
    memory.total = total;
    if (!counts)
        return memory;
    const quint64 page = counts->pageSize;
    const quint64 cached = (counts->purgeable + counts->external) * page;
    // The difference is floored at 0 on the counts, before the multiplication.
    const quint64 freePages = counts->free > counts->speculative ? counts->free - counts->speculative : 0;
    const quint64 available = freePages * page + cached;
    const quint64 internal = counts->internal * page;
    const quint64 purgeable = counts->purgeable * page;
    // The values are unsigned, so a plain subtraction would wrap to a huge number if purgeable
    // exceeded internal.
    memory.appMemory = internal > purgeable ? internal - purgeable : 0;
    memory.wired = counts->wired * page;
    memory.compressed = counts->compressor * page;
    // `used` is the larger of total minus available and the sum of the parts, capped at the total.
    // With total 16, available 6, wired 2, app 4 and compressed 1, it is max(10, 7) = 10.
    quint64 used = total > available ? total - available : 0;
    used = std::max(used, memory.wired + memory.appMemory + memory.compressed);
    memory.used = std::min(used, total);
    // Wired memory absorbs what the other two parts leave over, so that the parts add up to
    // `used`. In the example above it grows from 2 to 10 - 4 - 1 = 5.
    if (memory.appMemory + memory.compressed < memory.used)
        memory.wired = memory.used - memory.appMemory - memory.compressed;
    return memory;
}

std::optional<MemoryProvider::ProcessUsage> MemoryProvider::processUsage(qint64 pid) const {
    if (const auto footprint = m_processes.footprint(pid))
        return ProcessUsage{footprint->bytes, footprint->cpuTimeMs, footprint->idleWakeups};
    if (const auto task = m_processes.taskReading(pid))
        return ProcessUsage{task->residentBytes, task->cpuTimeMs, 0};
    return std::nullopt;
}

quint8 MemoryProvider::pressureLevel(const SystemMemory& memory) const {
    // A missing or unknown value falls through to the share of memory used.
    if (const auto value = m_memory.pressureValue()) {
        if (*value == 1)
            return 0;
        if (*value == 2)
            return 1;
        // The kernel reports 4 for critical; 0, 3 and negative values are not levels.
        if (*value > 3)
            return 2;
    }
    // Prevents a division by zero when the physical size is not known.
    if (memory.total == 0)
        return 0;
    const double share = static_cast<double>(memory.used) / static_cast<double>(memory.total);
    // Each bound belongs to the higher level: 12 of 16 is exactly 0.75 and gives 1, while 15 of 16
    // (0.9375) gives 2.
    if (share < 0.75)
        return 0;
    if (share < 0.9)
        return 1;
    return 2;
}

QString MemoryProvider::formatBytes(quint64 bytes) {
    const double value = static_cast<double>(bytes);
    char text[64];
    const auto format = [&](double amount, double limit, const char* withFraction, const char* whole) {
        // The decimal is chosen before rounding: 2 GB gives "2 GB", 12.3 GB gives "12 GB", but
        // 9.96 GB is still below the limit and gives "10.0 GB".
        const bool fraction = amount < limit && amount - std::trunc(amount) != 0.0;
        platform::CNumbers::formatDouble(text, sizeof text, fraction ? withFraction : whole, amount);
    };
    const double gigabytes = value / 1073741824.0;
    const double megabytes = value / 1048576.0;
    if (gigabytes >= 1)
        format(gigabytes, 10, "%.1f GB", "%.0f GB");
    else if (megabytes >= 1)
        format(megabytes, 100, "%.1f MB", "%.0f MB");
    else
        platform::CNumbers::formatDouble(text, sizeof text, "%.0f KB", value / 1024.0);
    return QString::fromLatin1(text);
}

} // namespace tessavane::tools
