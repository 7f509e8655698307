#pragma once

#include <atomic>
#include <memory>

namespace tessavane::platform {

/// A handle on queued work. Copies share one cancellation flag; dropping a handle does not cancel the work.
class TaskHandle {
public:
    TaskHandle() : m_cancelled(std::make_shared<std::atomic<bool>>(false)) {}

    /// Cancelled work does not run when it comes due. Cancelling work that already ran does nothing.
    void cancel() const { m_cancelled->store(true); }
    bool isCancelled() const { return m_cancelled->load(); }

private:
    std::shared_ptr<std::atomic<bool>> m_cancelled;
};

} // namespace tessavane::platform
