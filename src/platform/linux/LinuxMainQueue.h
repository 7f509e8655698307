#pragma once

#include "platform/api/Clock.h"
#include "platform/api/MainQueue.h"

#include <QObject>
#include <QThread>

#include <memory>

namespace tessavane::desktop {

/// The main queue is the event loop of the application object, which must exist before this queue is created.
class LinuxMainQueue final : public platform::MainQueue {
public:
    /// Binds to the application object's thread; stops the program when there is no application object yet. The
    /// clock tells when delayed work is due. Destroy the queue on the main thread: pending work is dropped.
    explicit LinuxMainQueue(const platform::Clock& clock);
    ~LinuxMainQueue() override;

    /// Queues the work for a later turn of the event loop, after work queued before it.
    void post(Task task) override;

    /// Runs the work on the main thread once the delay has passed on the continuous clock, unless the handle is
    /// cancelled by then. A generous tolerance lets the system group the wake-up with others.
    platform::TaskHandle postAfter(double delaySeconds, double toleranceSeconds, Task task) override;

    /// Whether the caller runs on the application object's thread.
    bool isMainThread() const override;

private:
    void startTimer(double due, double toleranceSeconds, const platform::TaskHandle& handle, Task task);

    const platform::Clock& m_clock;
    QThread* m_mainThread = nullptr;
    // Receives the queued calls and owns the timers, in the main thread; destroying it drops pending work.
    std::unique_ptr<QObject> m_context;
};

} // namespace tessavane::desktop
