/*
 * Holds three memory figures that a test can replace while other threads read them: each getter
 * and setter copies one value under the same mutex. The figures are independent, so setting the
 * physical memory leaves the page counts and the pressure value as they were.
 */
#include "SimMemoryStatistics.h"

namespace tessavane::sim {

quint64 SimMemoryStatistics::physicalMemory() {
    std::lock_guard lock(m_mutex);
    return m_physicalMemory;
}

std::optional<platform::MemoryPageCounts> SimMemoryStatistics::pageCounts() {
    std::lock_guard lock(m_mutex);
    return m_counts;
}

std::optional<qint32> SimMemoryStatistics::pressureValue() {
    std::lock_guard lock(m_mutex);
    return m_pressure;
}

void SimMemoryStatistics::setPhysicalMemory(quint64 bytes) {
    std::lock_guard lock(m_mutex);
    m_physicalMemory = bytes;
}

void SimMemoryStatistics::setPageCounts(const std::optional<platform::MemoryPageCounts>& counts) {
    std::lock_guard lock(m_mutex);
    m_counts = counts;
}

void SimMemoryStatistics::setPressureValue(std::optional<qint32> value) {
    std::lock_guard lock(m_mutex);
    m_pressure = value;
}

} // namespace tessavane::sim
