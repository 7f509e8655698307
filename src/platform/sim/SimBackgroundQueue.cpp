/*
 * Holds work and its completion until drain runs the work on a thread made for that call and posts
 * the completion to the main queue. One lock guards the items and the stopped flag, another the
 * handler, and drain holds neither while work or a completion runs.
 */
#include "SimBackgroundQueue.h"

#include <memory>
#include <thread>

namespace tessavane::sim {

SimBackgroundQueue::SimBackgroundQueue(platform::MainQueue& mainQueue) : m_mainQueue(mainQueue) {}

void SimBackgroundQueue::run(Task work, Task completion) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped || !work)
            return;
        m_items.push_back({std::move(work), std::move(completion)});
    }
    std::lock_guard lock(m_handlerMutex);
    if (m_workQueued)
        m_workQueued();
}

void SimBackgroundQueue::stop() {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_items.clear();
}

void SimBackgroundQueue::setWorkQueuedHandler(std::function<void()> handler) {
    std::lock_guard lock(m_handlerMutex);
    m_workQueued = std::move(handler);
}

int SimBackgroundQueue::drain() {
    int ran = 0;
    std::thread worker([this, &ran] {
        for (;;) {
            Item item;
            {
                std::lock_guard lock(m_mutex);
                if (m_items.empty())
                    return;
                item = std::move(m_items.front());
                m_items.pop_front();
            }
            // Runs unlocked, so the work may itself call run; the loop then finds the new item
            // before drain returns.
            item.work();
            ++ran;
            if (item.completion)
                m_mainQueue.post([this, completion = std::move(item.completion)] {
                    // Read only now because stop may come between the posting and this turn, and
                    // copied out so that a completion can call run without a deadlock.
                    bool stopped = false;
                    {
                        std::lock_guard lock(m_mutex);
                        stopped = m_stopped;
                    }
                    if (!stopped)
                        completion();
                });
        }
    });
    worker.join();
    return ran;
}

int SimBackgroundQueue::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_items.size());
}

} // namespace tessavane::sim
