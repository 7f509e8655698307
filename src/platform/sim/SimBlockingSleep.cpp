/*
 * Records each requested sleep, then either steps the shared clock or blocks the calling thread,
 * depending on how the clock is driven.
 */
#include "SimBlockingSleep.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tessavane::sim {

SimBlockingSleep::SimBlockingSleep(SimClock& clock, const platform::MainQueue& mainQueue)
    : m_clock(clock)
    , m_mainQueue(mainQueue) {}

void SimBlockingSleep::sleep(double seconds) {
    if (m_mainQueue.isMainThread())
        throw std::logic_error("a blocking sleep was asked on the main thread");
    {
        std::lock_guard lock(m_mutex);
        m_sleeps.push_back(seconds);
        // Still under the lock, so that steps add up: from 1000, sleeps of 2 and 3 on two threads
        // reach 1005, with neither lost.
        if (!m_clock.followsRealTime()) {
            m_clock.setContinuousSeconds(m_clock.continuousSeconds() + seconds);
            return;
        }
    }
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::vector<double> SimBlockingSleep::sleeps() const {
    std::lock_guard lock(m_mutex);
    return m_sleeps;
}

} // namespace tessavane::sim
