#pragma once

#include <functional>

namespace tessavane::platform {

/// Concurrent work off the main thread. Results go back through the main queue.
class BackgroundQueue {
public:
    using Task = std::function<void()>;
    virtual ~BackgroundQueue() = default;

    /// Runs the work on a thread other than the main thread, at some later time. Callable from any thread.
    virtual void run(Task task) = 0;
};

} // namespace tessavane::platform
