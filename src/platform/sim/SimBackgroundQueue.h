#pragma once

#include "platform/api/BackgroundQueue.h"

#include <deque>
#include <functional>
#include <mutex>

namespace tessavane::sim {

/// Background work held until the test drains it; it then runs on a thread of its own, never the main thread.
class SimBackgroundQueue final : public platform::BackgroundQueue {
public:
    void run(Task task) override;

    /// Runs every queued item (and any it queues) on a separate thread, and waits for them. Returns how many ran.
    int drain();
    int pendingCount() const;

    /// Called after every item queued, on the queuing thread, so that a driver running the simulation in real time
    /// knows to drain. It must only pass the news on, never call back into this queue. Empty clears it.
    void setWorkQueuedHandler(std::function<void()> handler);

private:
    mutable std::mutex m_mutex;
    std::deque<Task> m_tasks;
    // Its own lock, so that clearing the handler waits for a call in progress on another thread.
    std::mutex m_handlerMutex;
    std::function<void()> m_workQueued;
};

} // namespace tessavane::sim
