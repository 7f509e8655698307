#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/MainQueue.h"

#include <atomic>
#include <memory>

class QThreadPool;

namespace tessavane::desktop {

/// Background work on a thread pool of its own. The main thread never lends itself to this pool, so work never runs
/// there. Child processes do not run here (the process layer watches them from the event loop), so work is short.
class LinuxBackgroundQueue final : public platform::BackgroundQueue {
public:
    /// Completions are posted to the main queue, which must outlive this queue.
    explicit LinuxBackgroundQueue(platform::MainQueue& mainQueue);

    /// How long the destructor waits for work that is still running: quitting as a whole stays well under a fifth of
    /// a second, and none of this work needs finishing once the program ends.
    static constexpr int kQuitWaitMilliseconds = 50;

    /// Stops, then waits a moment for work that is still running; quitting is never held up longer than that.
    ~LinuxBackgroundQueue() override;

    /// Queues the work on a pool thread. Callable from any thread.
    void run(Task work, Task completion = {}) override;
    void stop() override;

private:
    platform::MainQueue& m_mainQueue;
    // Shared with completions already posted, which may run after this queue is gone.
    std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
    // Held by pointer so that a pool still busy at destruction can be let go instead of waited for.
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace tessavane::desktop
