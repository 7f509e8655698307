#pragma once

#include "platform/api/Clock.h"

namespace tessavane::desktop {

/// The system clocks: CLOCK_BOOTTIME for continuous time, the wall clock and zone as the system has them.
class LinuxClock final : public platform::Clock {
public:
    /// Seconds since boot, including time spent asleep.
    double continuousSeconds() const override;

    /// The current local date and time.
    QDateTime now() const override;

    /// The system's time zone.
    QTimeZone timeZone() const override;
};

} // namespace tessavane::desktop
