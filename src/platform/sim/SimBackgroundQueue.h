#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/MainQueue.h"

#include <deque>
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

private:
    struct Item {
        Task work;
        Task completion;
    };

    platform::MainQueue& m_mainQueue;
    mutable std::mutex m_mutex;
    std::deque<Item> m_items;
    bool m_stopped = false;
};

} // namespace tessavane::sim
