#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace tessavane::platform {

/// Time as the program reads it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds on a monotonic clock that keeps counting while the machine sleeps.
    virtual double continuousSeconds() const = 0;

    /// The current date and time.
    virtual QDateTime now() const = 0;

    /// The user's time zone.
    virtual QTimeZone timeZone() const = 0;
};

} // namespace tessavane::platform
