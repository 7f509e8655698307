#include "SimBackgroundQueue.h"

#include <thread>

namespace tessavane::sim {

void SimBackgroundQueue::run(Task task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    std::lock_guard lock(m_handlerMutex);
    if (m_workQueued)
        m_workQueued();
}

void SimBackgroundQueue::setWorkQueuedHandler(std::function<void()> handler) {
    std::lock_guard lock(m_handlerMutex);
    m_workQueued = std::move(handler);
}

int SimBackgroundQueue::drain() {
    int ran = 0;
    std::thread worker([this, &ran] {
        for (;;) {
            Task task;
            {
                std::lock_guard lock(m_mutex);
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
            ++ran;
        }
    });
    worker.join();
    return ran;
}

int SimBackgroundQueue::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_tasks.size());
}

} // namespace tessavane::sim
