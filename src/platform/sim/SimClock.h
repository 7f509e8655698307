#pragma once

#include "platform/api/Clock.h"

#include <atomic>
#include <chrono>

namespace tessavane::sim {

/// Virtual time: a continuous clock that only the simulation moves, and a wall clock that follows it from a set
/// starting date in a pinned time zone. Driven in real time, the continuous clock also runs with real time.
class SimClock final : public platform::Clock {
public:
    SimClock();

    double continuousSeconds() const override;
    QDateTime now() const override;
    QTimeZone timeZone() const override { return m_zone; }

    /// Moves the continuous clock (and the wall clock with it) to the given reading; never backwards.
    void setContinuousSeconds(double seconds);
    /// Sets the wall-clock date that the current continuous reading corresponds to.
    void setNow(const QDateTime& now);
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }
    /// From now on the continuous clock (and the wall clock with it) also moves with real time, so that work posted
    /// at any moment counts its delay from that moment. There is no way back.
    void followRealTime();
    /// Whether the clock moves with real time (`followRealTime`).
    bool followsRealTime() const { return m_followsRealTime.load(); }

private:
    // The stepped reading; in real time, the reading when real time began to count, plus every step since.
    std::atomic<double> m_seconds{1000.0};
    std::atomic<bool> m_followsRealTime{false};
    std::chrono::steady_clock::time_point m_realStart;
    double m_wallBaseSeconds = 1000.0;
    QDateTime m_wallBase;
    QTimeZone m_zone;
};

} // namespace tessavane::sim
