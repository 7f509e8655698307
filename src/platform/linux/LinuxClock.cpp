#include "LinuxClock.h"

#include <time.h>

namespace tessavane::desktop {

double LinuxClock::continuousSeconds() const {
    timespec now{};
    // CLOCK_BOOTTIME keeps counting through suspend; a kernel without it still has a monotonic clock.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

QDateTime LinuxClock::now() const {
    return QDateTime::currentDateTime();
}

QTimeZone LinuxClock::timeZone() const {
    return QTimeZone::systemTimeZone();
}

} // namespace tessavane::desktop
