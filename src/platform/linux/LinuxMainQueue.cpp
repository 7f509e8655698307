#include "LinuxMainQueue.h"

#include "LinuxConsole.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessavane::desktop {

namespace {

// Coarse timers may move a wake-up by about 5% of the interval, so they only suit work that tolerates more.
Qt::TimerType timerTypeFor(double delaySeconds, double toleranceSeconds) {
    if (toleranceSeconds < 0.05 || toleranceSeconds < 0.1 * delaySeconds)
        return Qt::PreciseTimer;
    return Qt::CoarseTimer;
}

int millisecondsUntil(double seconds) {
    if (!(seconds > 0.0))
        return 0;
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                      : static_cast<int>(ms);
}

} // namespace

LinuxMainQueue::LinuxMainQueue(const platform::Clock& clock) : m_clock(clock) {
    auto* application = QCoreApplication::instance();
    if (!application)
        LinuxConsole().fatal(QStringLiteral("The application object must exist before the main queue"));
    m_mainThread = application->thread();
    m_context = std::make_unique<QObject>();
    m_timer = new QTimer(m_context.get());
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, m_context.get(), [this] { runDue(); });
    if (m_context->thread() != m_mainThread)
        m_context->moveToThread(m_mainThread);
}

LinuxMainQueue::~LinuxMainQueue() = default;

void LinuxMainQueue::post(Task task) {
    QMetaObject::invokeMethod(
        m_context.get(),
        [task = std::move(task)] {
            if (task)
                task();
        },
        Qt::QueuedConnection);
}

platform::TaskHandle LinuxMainQueue::postAfter(double delaySeconds, double toleranceSeconds, Task task) {
    platform::TaskHandle handle;
    // The delay counts from now, not from when the main thread gets to schedule it.
    const double due = m_clock.continuousSeconds() + (delaySeconds > 0.0 ? delaySeconds : 0.0);
    if (isMainThread()) {
        schedule(due, toleranceSeconds, handle, std::move(task));
    } else {
        QMetaObject::invokeMethod(
            m_context.get(),
            [this, due, toleranceSeconds, handle, task = std::move(task)]() mutable {
                schedule(due, toleranceSeconds, handle, std::move(task));
            },
            Qt::QueuedConnection);
    }
    return handle;
}

platform::TaskHandle LinuxMainQueue::postRepeating(double intervalSeconds, double toleranceSeconds, Task task) {
    platform::TaskHandle handle;
    const double interval = std::max(0.001, intervalSeconds);
    const double due = m_clock.continuousSeconds() + interval;
    auto shared = std::make_shared<Task>(std::move(task));
    if (isMainThread()) {
        scheduleRepeating(due, interval, toleranceSeconds, handle, std::move(shared));
    } else {
        QMetaObject::invokeMethod(
            m_context.get(),
            [this, due, interval, toleranceSeconds, handle, shared = std::move(shared)]() mutable {
                scheduleRepeating(due, interval, toleranceSeconds, handle, std::move(shared));
            },
            Qt::QueuedConnection);
    }
    return handle;
}

bool LinuxMainQueue::isMainThread() const {
    return QThread::currentThread() == m_mainThread;
}

void LinuxMainQueue::recheckDeadlines() {
    runDue();
}

void LinuxMainQueue::schedule(double due, double toleranceSeconds, const platform::TaskHandle& handle, Task task) {
    if (handle.isCancelled() || !task)
        return;
    m_delayed.emplace(Deadline{due, m_nextSequence++}, Delayed{toleranceSeconds, handle, std::move(task)});
    armTimer();
}

void LinuxMainQueue::scheduleRepeating(double due, double intervalSeconds, double toleranceSeconds,
                                       const platform::TaskHandle& handle, std::shared_ptr<Task> task) {
    if (!task || !*task)
        return;
    schedule(
        due, toleranceSeconds, handle, [this, due, intervalSeconds, toleranceSeconds, handle, task = std::move(task)] {
            // Deadlines missed while the machine slept are made up by this one run.
            const double now = m_clock.continuousSeconds();
            const double missed = now > due ? std::floor((now - due) / intervalSeconds) : 0.0;
            // Queued before the work runs, so the work may cancel it.
            scheduleRepeating(due + (missed + 1.0) * intervalSeconds, intervalSeconds, toleranceSeconds, handle, task);
            (*task)();
        });
}

void LinuxMainQueue::runDue() {
    // Each item leaves the map before it runs, so work that posts more, or a nested event loop that comes back
    // here, sees a consistent map.
    while (!m_delayed.empty() && m_delayed.begin()->first.first <= m_clock.continuousSeconds()) {
        Delayed item = std::move(m_delayed.begin()->second);
        m_delayed.erase(m_delayed.begin());
        if (item.handle.isCancelled())
            continue;
        // A modal dialog opened by the work runs an event loop of its own, which must still serve the timer.
        armTimer();
        item.task();
    }
    armTimer();
}

void LinuxMainQueue::armTimer() {
    // Cancelled work at the front would only cost a wake-up.
    while (!m_delayed.empty() && m_delayed.begin()->second.handle.isCancelled())
        m_delayed.erase(m_delayed.begin());
    if (m_delayed.empty()) {
        m_timer->stop();
        return;
    }
    const auto& [deadline, item] = *m_delayed.begin();
    // A coarse timer may fire a little early; runDue then finds nothing due and waits out the rest.
    const double remaining = deadline.first - m_clock.continuousSeconds();
    m_timer->setTimerType(timerTypeFor(remaining, item.toleranceSeconds));
    m_timer->start(millisecondsUntil(remaining));
}

} // namespace tessavane::desktop
