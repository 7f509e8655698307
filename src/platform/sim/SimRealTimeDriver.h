#pragma once

#include "SimPlatform.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace tessavane::sim {

/// Drives a simulated desktop in real time from a Qt event loop, for demonstrations and screenshots.
class SimRealTimeDriver {
public:
    explicit SimRealTimeDriver(SimPlatform& platform);

private:
    void tick();

    SimPlatform& m_platform;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    double m_lastSeconds = 0.0;
};

} // namespace tessavane::sim
