#include "SimRealTimeDriver.h"

namespace tessavane::sim {

SimRealTimeDriver::SimRealTimeDriver(SimPlatform& platform) : m_platform(platform) {
    m_platform.console().setEcho(true);
    m_elapsed.start();
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start();
}

void SimRealTimeDriver::tick() {
    const double now = static_cast<double>(m_elapsed.nsecsElapsed()) / 1e9;
    m_platform.backgroundQueue().drain();
    m_platform.mainQueue().advance(now - m_lastSeconds);
    m_lastSeconds = now;
}

} // namespace tessavane::sim
