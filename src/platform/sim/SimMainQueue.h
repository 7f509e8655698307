#pragma once

#include "SimClock.h"
#include "platform/api/MainQueue.h"

#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tessavane::sim {

/// The main queue on virtual time. Nothing runs until the test turns the queue (`runUntilIdle`, `advance`).
class SimMainQueue final : public platform::MainQueue {
public:
    /// One delayed post as it was asked for.
    struct TimerRecord {
        double delay;
        double tolerance;
    };

    explicit SimMainQueue(SimClock& clock);

    void post(Task task) override;
    platform::TaskHandle postAfter(double delaySeconds, double toleranceSeconds, Task task) override;
    platform::TaskHandle postRepeating(double intervalSeconds, double toleranceSeconds, Task task) override;
    bool isMainThread() const override { return std::this_thread::get_id() == m_mainThread; }

    /// Runs every item that is due now, including items they post that are due now. Returns how many ran.
    int runUntilIdle();
    /// Moves virtual time forward by `seconds`, running every item as it comes due, in due order.
    int advance(double seconds);
    /// Items queued and not yet run (cancelled ones included until they come due).
    int pendingCount() const;
    /// Every delayed post so far, in order.
    std::vector<TimerRecord> timerRecords() const;
    /// Every repeating post so far, in order, with its interval as the delay.
    std::vector<TimerRecord> repeatingTimerRecords() const;

    /// Called after every post and delayed post, on the posting thread, so that a driver running the queue in real
    /// time knows to look again. It must only pass the news on, never call back into this queue. Empty clears it.
    void setWorkPostedHandler(std::function<void()> handler);
    /// The continuous-clock time at which the earliest item not cancelled comes due; none when nothing waits.
    std::optional<double> nextDueSeconds() const;

private:
    struct Item {
        double due;
        quint64 sequence;
        Task task;
        platform::TaskHandle handle;
        // Zero for work that runs once.
        double interval = 0.0;
    };
    bool runNextDueBy(double limit);
    void announcePosted();

    SimClock& m_clock;
    std::thread::id m_mainThread;
    mutable std::mutex m_mutex;
    std::vector<Item> m_items;
    std::vector<TimerRecord> m_timers;
    std::vector<TimerRecord> m_repeatingTimers;
    quint64 m_nextSequence = 0;
    // Its own lock, so that clearing the handler waits for a call in progress on another thread.
    std::mutex m_handlerMutex;
    std::function<void()> m_workPosted;
};

} // namespace tessavane::sim
