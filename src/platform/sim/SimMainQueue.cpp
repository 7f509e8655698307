/*
 * Keeps posted work in one unsorted list, each item stamped with a due time on the virtual clock
 * and a sequence number, and picks the earliest one afresh for each run. Posts may come from other
 * threads: they add the item under `m_mutex`, release it, then tell the handler. `runUntilIdle`
 * and `advance` both loop over `runNextDueBy`, which sets the clock to an item's due time and runs
 * it on the calling thread.
 */
#include "SimMainQueue.h"

#include <algorithm>
#include <stdexcept>

namespace tessavane::sim {

namespace {
// A queue that never empties means work that re-posts itself forever; stop the test instead of hanging it.
constexpr int kRunawayLimit = 1'000'000;
} // namespace

SimMainQueue::SimMainQueue(SimClock& clock) : m_clock(clock), m_mainThread(std::this_thread::get_id()) {}

void SimMainQueue::post(Task task) {
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back({m_clock.continuousSeconds(), m_nextSequence++, std::move(task), {}});
    }
    announcePosted();
}

platform::TaskHandle SimMainQueue::postAfter(double delaySeconds, double toleranceSeconds, Task task) {
    platform::TaskHandle handle;
    {
        std::lock_guard lock(m_mutex);
        // The record keeps the delay as asked for, even a negative one, while the due time below
        // clamps it to zero. The tolerance is only recorded and does not shift the due time.
        m_timers.push_back({delaySeconds, toleranceSeconds});
        m_items.push_back(
            {m_clock.continuousSeconds() + std::max(0.0, delaySeconds), m_nextSequence++, std::move(task), handle});
    }
    announcePosted();
    return handle;
}

platform::TaskHandle SimMainQueue::postRepeating(double intervalSeconds, double toleranceSeconds, Task task) {
    platform::TaskHandle handle;
    // At least a millisecond, because `runNextDueBy` takes an interval of zero to mean work that
    // runs once.
    const double interval = std::max(0.001, intervalSeconds);
    {
        std::lock_guard lock(m_mutex);
        m_repeatingTimers.push_back({intervalSeconds, toleranceSeconds});
        m_items.push_back(
            {m_clock.continuousSeconds() + interval, m_nextSequence++, std::move(task), handle, interval});
    }
    announcePosted();
    return handle;
}

void SimMainQueue::setWorkPostedHandler(std::function<void()> handler) {
    std::lock_guard lock(m_handlerMutex);
    m_workPosted = std::move(handler);
}

void SimMainQueue::announcePosted() {
    std::lock_guard lock(m_handlerMutex);
    if (m_workPosted)
        m_workPosted();
}

std::optional<double> SimMainQueue::nextDueSeconds() const {
    std::lock_guard lock(m_mutex);
    std::optional<double> next;
    for (const Item& item : m_items)
        if (!item.handle.isCancelled() && (!next || item.due < *next))
            next = item.due;
    return next;
}

bool SimMainQueue::runNextDueBy(double limit) {
    Item item;
    {
        std::lock_guard lock(m_mutex);
        auto next = std::min_element(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
            // Items due at the same time run in the order they were queued.
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
        if (next == m_items.end() || next->due > limit)
            return false;
        // Taken out under the lock but run after it is released, since the task may post to this
        // queue and the mutex is not recursive.
        item = std::move(*next);
        m_items.erase(next);
        // The next run of repeating work is queued before this one runs, so the work may cancel it.
        if (item.interval > 0.0 && !item.handle.isCancelled())
            m_items.push_back({item.due + item.interval, m_nextSequence++, item.task, item.handle, item.interval});
    }
    // The clock moves before the task runs, so delays it asks for count from its own due time. In
    // `advance(10)` from 0, a task due at 2 that posts with a delay of 3 queues work for 5, which
    // still runs in the same call.
    m_clock.setContinuousSeconds(item.due);
    if (!item.handle.isCancelled())
        item.task();
    // A cancelled item also gives true, so the callers' loops go on to the items behind it.
    return true;
}

int SimMainQueue::runUntilIdle() {
    int ran = 0;
    while (runNextDueBy(m_clock.continuousSeconds()))
        if (++ran > kRunawayLimit)
            throw std::runtime_error("main queue never became idle");
    return ran;
}

int SimMainQueue::advance(double seconds) {
    const double target = m_clock.continuousSeconds() + seconds;
    int ran = 0;
    while (runNextDueBy(target))
        if (++ran > kRunawayLimit)
            throw std::runtime_error("main queue never became idle");
    // The last item may have been due before the target, or none at all, so the clock still has to
    // cover the rest.
    m_clock.setContinuousSeconds(target);
    return ran;
}

int SimMainQueue::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_items.size());
}

std::vector<SimMainQueue::TimerRecord> SimMainQueue::timerRecords() const {
    std::lock_guard lock(m_mutex);
    return m_timers;
}

std::vector<SimMainQueue::TimerRecord> SimMainQueue::repeatingTimerRecords() const {
    std::lock_guard lock(m_mutex);
    return m_repeatingTimers;
}

} // namespace tessavane::sim
