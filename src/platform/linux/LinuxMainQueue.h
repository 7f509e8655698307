#pragma once

#include "platform/api/Clock.h"
#include "platform/api/MainQueue.h"

#include <QObject>
#include <QThread>

#include <map>
#include <memory>
#include <utility>

class QTimer;

namespace tessavane::desktop {

/// The main queue is the event loop of the application object, which must exist before this queue is created.
/// Delayed work keeps its deadline on the continuous clock. One Qt timer waits for the earliest deadline, but Qt's
/// timers count monotonic time, which stands still while the machine sleeps; `recheckDeadlines` after a wake runs
/// what fell due meanwhile and sets the timer anew.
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

    /// Runs the work on the main thread every interval, counted on the continuous clock like delayed work, until the
    /// handle is cancelled. Each run is timed from the previous deadline, so the timer does not drift.
    platform::TaskHandle postRepeating(double intervalSeconds, double toleranceSeconds, Task task) override;

    /// Whether the caller runs on the application object's thread.
    bool isMainThread() const override;

    /// Main thread only; call it when the machine woke. Runs at once, in deadline order, the delayed work whose
    /// deadline passed on the continuous clock, and waits for the rest by their remaining continuous time.
    void recheckDeadlines();

private:
    struct Delayed {
        double toleranceSeconds;
        platform::TaskHandle handle;
        Task task;
    };
    // Deadline on the continuous clock, then the order of posting.
    using Deadline = std::pair<double, quint64>;

    void schedule(double due, double toleranceSeconds, const platform::TaskHandle& handle, Task task);
    void scheduleRepeating(double due, double intervalSeconds, double toleranceSeconds,
                           const platform::TaskHandle& handle, std::shared_ptr<Task> task);
    void runDue();
    void armTimer();

    const platform::Clock& m_clock;
    QThread* m_mainThread = nullptr;
    // Touched on the main thread only.
    std::map<Deadline, Delayed> m_delayed;
    quint64 m_nextSequence = 0;
    // Receives the queued calls and owns the timer, in the main thread; destroying it drops pending work.
    std::unique_ptr<QObject> m_context;
    QTimer* m_timer = nullptr;
};

} // namespace tessavane::desktop
