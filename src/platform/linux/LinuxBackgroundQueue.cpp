#include "LinuxBackgroundQueue.h"

namespace tessavane::desktop {

LinuxBackgroundQueue::LinuxBackgroundQueue() {
    m_pool.setObjectName(QStringLiteral("Tessavane background"));
}

LinuxBackgroundQueue::~LinuxBackgroundQueue() {
    m_pool.waitForDone();
}

void LinuxBackgroundQueue::run(Task task) {
    if (task)
        m_pool.start(std::move(task));
}

} // namespace tessavane::desktop
