#include "SimClock.h"

#include <cmath>

namespace tessavane::sim {

SimClock::SimClock()
    : m_wallBase(QDateTime(QDate(2026, 3, 14), QTime(9, 30), QTimeZone::utc()))
    , m_zone(QTimeZone::utc()) {}

QDateTime SimClock::now() const {
    const double elapsed = m_seconds.load() - m_wallBaseSeconds;
    return m_wallBase.addMSecs(static_cast<qint64>(std::llround(elapsed * 1000.0))).toTimeZone(m_zone);
}

void SimClock::setContinuousSeconds(double seconds) {
    if (seconds > m_seconds.load())
        m_seconds.store(seconds);
}

void SimClock::setNow(const QDateTime& now) {
    m_wallBase = now;
    m_wallBaseSeconds = m_seconds.load();
}

} // namespace tessavane::sim
