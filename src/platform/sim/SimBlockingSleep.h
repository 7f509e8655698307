#pragma once

#include "SimClock.h"
#include "platform/api/BlockingSleep.h"
#include "platform/api/MainQueue.h"

#include <mutex>
#include <vector>

namespace tessavane::sim {

/// Sleeping on virtual time: the sleeper moves the clock on by the time asked for and returns at once, so background
/// work that waits for a process to end sees its scripted end come due. Main-queue work that falls due meanwhile
/// runs when the test next turns the queue. Driven in real time, it really sleeps. Asked on the main thread, it
/// throws: the main thread must never block.
class SimBlockingSleep final : public platform::BlockingSleep {
public:
    SimBlockingSleep(SimClock& clock, const platform::MainQueue& mainQueue);

    void sleep(double seconds) override;

    /// Every sleep asked for, in order.
    std::vector<double> sleeps() const;

private:
    SimClock& m_clock;
    const platform::MainQueue& m_mainQueue;
    mutable std::mutex m_mutex;
    std::vector<double> m_sleeps;
};

} // namespace tessavane::sim
