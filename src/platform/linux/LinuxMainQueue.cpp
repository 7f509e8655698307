#include "LinuxMainQueue.h"

#include "LinuxConsole.h"

#include <QCoreApplication>
#include <QTimer>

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
    // The delay counts from now, not from when the main thread gets to start the timer.
    const double due = m_clock.continuousSeconds() + (delaySeconds > 0.0 ? delaySeconds : 0.0);
    if (isMainThread()) {
        startTimer(due, toleranceSeconds, handle, std::move(task));
    } else {
        QMetaObject::invokeMethod(
            m_context.get(),
            [this, due, toleranceSeconds, handle, task = std::move(task)]() mutable {
                startTimer(due, toleranceSeconds, handle, std::move(task));
            },
            Qt::QueuedConnection);
    }
    return handle;
}

bool LinuxMainQueue::isMainThread() const {
    return QThread::currentThread() == m_mainThread;
}

void LinuxMainQueue::startTimer(double due, double toleranceSeconds, const platform::TaskHandle& handle, Task task) {
    if (handle.isCancelled())
        return;
    const double remaining = due - m_clock.continuousSeconds();
    QTimer::singleShot(millisecondsUntil(remaining), timerTypeFor(remaining, toleranceSeconds), m_context.get(),
                       [this, due, toleranceSeconds, handle, task = std::move(task)]() mutable {
                           if (handle.isCancelled())
                               return;
                           // A coarse timer may fire a little early; wait out the rest.
                           if (m_clock.continuousSeconds() < due) {
                               startTimer(due, toleranceSeconds, handle, std::move(task));
                               return;
                           }
                           if (task)
                               task();
                       });
}

} // namespace tessavane::desktop
