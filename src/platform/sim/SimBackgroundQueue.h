#pragma once

#include "platform/api/BackgroundQueue.h"

#include <deque>
#include <mutex>

namespace tessavane::sim {

/// Background work held until the test drains it; it then runs on a thread of its own, never the main thread.
class SimBackgroundQueue final : public platform::BackgroundQueue {
public:
    void run(Task task) override;

    /// Runs every queued item (and any it queues) on a separate thread, and waits for them. Returns how many ran.
    int drain();
    int pendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::deque<Task> m_tasks;
};

} // namespace tessavane::sim
