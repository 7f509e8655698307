#include "SimRealTimeDriver.h"

#include <cmath>
#include <limits>

namespace tessavane::sim {

SimRealTimeDriver::SimRealTimeDriver(SimPlatform& platform) : m_platform(platform) {
    m_platform.console().setEcho(true);
    m_platform.clock().followRealTime();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { wake(); });
    m_platform.mainQueue().setWorkPostedHandler([this] { requestWake(); });
    m_platform.backgroundQueue().setWorkQueuedHandler([this] { requestWake(); });
    // Work queued before the driver existed.
    requestWake();
}

// Once the handlers are cleared no thread can ask for a wake any more; a wake already queued dies with the timer.
SimRealTimeDriver::~SimRealTimeDriver() {
    m_platform.mainQueue().setWorkPostedHandler({});
    m_platform.backgroundQueue().setWorkQueuedHandler({});
}

void SimRealTimeDriver::requestWake() {
    if (m_wakeRequested.exchange(true))
        return;
    QMetaObject::invokeMethod(
        &m_timer, [this] { wake(); }, Qt::QueuedConnection);
}

void SimRealTimeDriver::wake() {
    ++m_wakes;
    // Work posted while this wake runs is picked up below rather than by another wake.
    m_wakeRequested.store(true);
    for (;;) {
        runDueWork();
        m_wakeRequested.store(false);
        if (!hasWorkDueNow())
            break;
        m_wakeRequested.store(true);
    }
    armForNextDue();
}

void SimRealTimeDriver::runDueWork() {
    auto& background = m_platform.backgroundQueue();
    do {
        // Draining starts a thread, so only when there is something to drain.
        if (background.pendingCount() > 0)
            background.drain();
        m_platform.mainQueue().runUntilIdle();
    } while (background.pendingCount() > 0);
}

bool SimRealTimeDriver::hasWorkDueNow() const {
    if (m_platform.backgroundQueue().pendingCount() > 0)
        return true;
    const auto due = m_platform.mainQueue().nextDueSeconds();
    return due && *due <= m_platform.clock().continuousSeconds();
}

void SimRealTimeDriver::armForNextDue() {
    const auto due = m_platform.mainQueue().nextDueSeconds();
    if (!due) {
        m_timer.stop();
        return;
    }
    const double ms = std::ceil((*due - m_platform.clock().continuousSeconds()) * 1000.0);
    m_timer.start(ms <= 0.0                                                    ? 0
                  : ms >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                               : static_cast<int>(ms));
}

} // namespace tessavane::sim
