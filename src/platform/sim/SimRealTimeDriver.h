#pragma once

#include "SimPlatform.h"

#include <QObject>
#include <QTimer>

#include <atomic>

namespace tessavane::sim {

/// Drives a simulated desktop in real time from a Qt event loop, for demonstrations and screenshots: the virtual clock
/// follows real time, and the driver wakes only when work is posted or the next delayed item comes due, leaving the
/// event loop asleep otherwise. Create and destroy it on the thread of that event loop; the platform must outlive it.
class SimRealTimeDriver {
public:
    explicit SimRealTimeDriver(SimPlatform& platform);
    ~SimRealTimeDriver();
    SimRealTimeDriver(const SimRealTimeDriver&) = delete;
    SimRealTimeDriver& operator=(const SimRealTimeDriver&) = delete;

    /// How many times the driver has woken to run the simulation.
    int wakeCount() const { return m_wakes; }

private:
    void requestWake();
    void wake();
    void runDueWork();
    bool hasWorkDueNow() const;
    void armForNextDue();

    SimPlatform& m_platform;
    // Fires at the next due item; also receives the wake-ups asked for from any thread.
    QTimer m_timer;
    // Set while a wake is asked for or running, so that a burst of posts asks only once.
    std::atomic<bool> m_wakeRequested{false};
    int m_wakes = 0;
};

} // namespace tessavane::sim
