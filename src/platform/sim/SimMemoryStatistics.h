#pragma once

#include "platform/api/MemoryStatistics.h"

#include <mutex>

namespace tessavane::sim {

/// The simulated machine's memory, as the test sets it. By default 16 GiB with 16 KiB pages, some of them in use,
/// and no kernel pressure value.
class SimMemoryStatistics final : public platform::MemoryStatistics {
public:
    quint64 physicalMemory() override;
    std::optional<platform::MemoryPageCounts> pageCounts() override;
    std::optional<qint32> pressureValue() override;

    void setPhysicalMemory(quint64 bytes);
    /// Absent: the counts cannot be read.
    void setPageCounts(const std::optional<platform::MemoryPageCounts>& counts);
    void setPressureValue(std::optional<qint32> value);

private:
    std::mutex m_mutex;
    quint64 m_physicalMemory = quint64{16} << 30;
    std::optional<platform::MemoryPageCounts> m_counts =
        platform::MemoryPageCounts{16384, 100000, 20000, 10000, 200000, 400000, 150000, 50000};
    std::optional<qint32> m_pressure;
};

} // namespace tessavane::sim
