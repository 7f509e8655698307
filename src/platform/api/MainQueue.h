#pragma once

#include "TaskHandle.h"

#include <functional>

namespace tessavane::platform {

/// The serial queue of the main thread, where all program state lives.
class MainQueue {
public:
    using Task = std::function<void()>;
    virtual ~MainQueue() = default;

    /// Queues work to run on the main thread on a later turn; never runs it inline. Callable from any thread.
    virtual void post(Task task) = 0;

    /// Queues work to run on the main thread once `delaySeconds` have passed on the continuous clock; it may run up to
    /// `toleranceSeconds` late. Callable from any thread. The handle cancels it.
    virtual TaskHandle postAfter(double delaySeconds, double toleranceSeconds, Task task) = 0;

    /// Runs work on the main thread every `intervalSeconds` on the continuous clock, the first time one interval from
    /// now; each run may come up to `toleranceSeconds` late, and runs missed while the machine slept are made up by
    /// one. Intervals below a millisecond count as one. Callable from any thread. Cancelling the handle stops it.
    virtual TaskHandle postRepeating(double intervalSeconds, double toleranceSeconds, Task task) = 0;

    /// Whether the caller runs on the main thread.
    virtual bool isMainThread() const = 0;

    /// Runs the work at once when called on the main thread, else queues it for the main thread.
    void runOnMainThread(Task task) {
        if (isMainThread())
            task();
        else
            post(std::move(task));
    }
};

} // namespace tessavane::platform
