#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/MainQueue.h"

#include <deque>
#include <functional>
#include <mutex>

namespace tessavane::sim {

/// Background work held until the test drains it; it then runs on a thread of its own, never the main thread, and
/// its completion is posted to the main queue.
class SimBackgroundQueue final : public platform::BackgroundQueue {
public:
    explicit SimBackgroundQueue(platform::MainQueue& mainQueue);

    void run(Task work, Task completion = {}) override;
    void stop() override;

    /// Runs every queued item (and any it queues) on a separate thread, and waits for them. Returns how many ran.
    int drain();
    int pendingCount() const;

    /// Called after every item queued, on the queuing thread, so that a driver running the simulation in real time
    /// knows to drain. It must only pass the news on, never call back into this queue. Empty clears it.
    void setWorkQueuedHandler(std::function<void()> handler);

private:
    struct Item {
        Task work;
        Task completion;
    };

    platform::MainQueue& m_mainQueue;
    mutable std::mutex m_mutex;
    std::deque<Item> m_items;
    bool m_stopped = false;
    // Its own lock, so that clearing the handler waits for a call in progress on another thread.
    std::mutex m_handlerMutex;
    std::function<void()> m_workQueued;
};

} // namespace tessavane::sim
