#include "LinuxBackgroundQueue.h"

#include <QThreadPool>

namespace tessavane::desktop {

LinuxBackgroundQueue::LinuxBackgroundQueue(platform::MainQueue& mainQueue)
    : m_mainQueue(mainQueue)
    , m_pool(std::make_unique<QThreadPool>()) {
    m_pool->setObjectName(QStringLiteral("Tessavane background"));
}

LinuxBackgroundQueue::~LinuxBackgroundQueue() {
    stop();
    // A pool thread that is still busy would make the pool's destructor wait for it; the process is ending, so the
    // pool is let go instead and its threads end with the process.
    if (!m_pool->waitForDone(kQuitWaitMilliseconds))
        static_cast<void>(m_pool.release());
}

void LinuxBackgroundQueue::run(Task work, Task completion) {
    if (!work || *m_stopped)
        return;
    m_pool->start([stopped = m_stopped, &mainQueue = m_mainQueue, work = std::move(work),
                   completion = std::move(completion)]() mutable {
        if (*stopped)
            return;
        work();
        if (!completion || *stopped)
            return;
        mainQueue.post([stopped, completion = std::move(completion)] {
            if (!*stopped)
                completion();
        });
    });
}

void LinuxBackgroundQueue::stop() {
    *m_stopped = true;
    m_pool->clear();
}

} // namespace tessavane::desktop
