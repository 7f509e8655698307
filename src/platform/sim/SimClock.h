#pragma once

#include "platform/api/Clock.h"

#include <atomic>

namespace tessavane::sim {

/// Virtual time: a continuous clock that only the simulation moves, and a wall clock that follows it from a set
/// starting date in a pinned time zone.
class SimClock final : public platform::Clock {
public:
    SimClock();

    double continuousSeconds() const override { return m_seconds.load(); }
    QDateTime now() const override;
    QTimeZone timeZone() const override { return m_zone; }

    /// Moves the continuous clock (and the wall clock with it) to the given reading; never backwards.
    void setContinuousSeconds(double seconds);
    /// Sets the wall-clock date that the current continuous reading corresponds to.
    void setNow(const QDateTime& now);
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }

private:
    std::atomic<double> m_seconds{1000.0};
    double m_wallBaseSeconds = 1000.0;
    QDateTime m_wallBase;
    QTimeZone m_zone;
};

} // namespace tessavane::sim
