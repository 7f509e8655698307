/*
 * Builds both clocks on one stepped reading: the wall clock is a base date plus the continuous
 * seconds since that date was set.
 */
#include "SimClock.h"

#include <cmath>

namespace tessavane::sim {

SimClock::SimClock()
    : m_wallBase(QDateTime(QDate(2026, 3, 14), QTime(9, 30), QTimeZone::utc()))
    , m_zone(QTimeZone::utc()) {}

double SimClock::continuousSeconds() const {
    double seconds = m_seconds.load();
    if (m_followsRealTime.load())
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_realStart).count();
    return seconds;
}

QDateTime SimClock::now() const {
    const double elapsed = continuousSeconds() - m_wallBaseSeconds;
    return m_wallBase.addMSecs(static_cast<qint64>(std::llround(elapsed * 1000.0))).toTimeZone(m_zone);
}

void SimClock::setContinuousSeconds(double seconds) {
    const double current = continuousSeconds();
    // Adds the difference, as real time may count too: with 1000 stored and 5 elapsed, asking for
    // 1010 stores 1005.
    if (seconds > current)
        m_seconds.store(m_seconds.load() + (seconds - current));
}

void SimClock::setNow(const QDateTime& now) {
    m_wallBase = now;
    m_wallBaseSeconds = continuousSeconds();
}

void SimClock::followRealTime() {
    if (m_followsRealTime.load())
        return;
    // Stored before the flag, so a thread that sees the flag set also sees the start time.
    m_realStart = std::chrono::steady_clock::now();
    m_followsRealTime.store(true);
}

} // namespace tessavane::sim
