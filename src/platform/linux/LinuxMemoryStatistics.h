#pragma once

#include "platform/api/MemoryStatistics.h"

namespace tessavane::desktop {

/// Memory figures from /proc/meminfo. Linux keeps no pressure value of the kind asked for, so there is none.
class LinuxMemoryStatistics final : public platform::MemoryStatistics {
public:
    LinuxMemoryStatistics();

    quint64 physicalMemory() override;
    std::optional<platform::MemoryPageCounts> pageCounts() override;
    std::optional<qint32> pressureValue() override { return std::nullopt; }

private:
    quint64 m_pageSize;
};

} // namespace tessavane::desktop
