#pragma once

#include "platform/api/BackgroundQueue.h"

#include <QThreadPool>

namespace tessavane::desktop {

/// Background work on a thread pool of its own. The main thread never lends itself to this pool, so work never runs
/// there.
class LinuxBackgroundQueue final : public platform::BackgroundQueue {
public:
    LinuxBackgroundQueue();

    /// Waits for the work already queued to finish.
    ~LinuxBackgroundQueue() override;

    /// Queues the work on a pool thread. Callable from any thread.
    void run(Task task) override;

private:
    QThreadPool m_pool;
};

} // namespace tessavane::desktop
