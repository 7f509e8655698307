#pragma once

#include <functional>

namespace tessavane::platform {

/// Concurrent work off the main thread. Results go back through the main queue.
class BackgroundQueue {
public:
    using Task = std::function<void()>;
    virtual ~BackgroundQueue() = default;

    /// Runs `work` on a thread other than the main thread, at some later time, then `completion` (when given) on the
    /// main queue, so that a handler never needs to know which calls are thread-safe. Callable from any thread.
    /// After `stop`, new work is dropped.
    virtual void run(Task work, Task completion = {}) = 0;

    /// Takes no more work: queued work that has not started is dropped, and the completions of work that still runs
    /// are never delivered. Part of quitting; there is no restart.
    virtual void stop() = 0;
};

} // namespace tessavane::platform
