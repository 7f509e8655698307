/*
 * Serves a scripted display list to readers and tells observers when the list is replaced. The
 * first display is the primary one.
 */
#include "SimScreens.h"

#include "platform/api/Coordinates.h"

namespace tessavane::sim {

SimScreens::SimScreens()
    : m_screens{{QStringLiteral("Built-in Display"), QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)}} {}

std::vector<platform::ScreenInfo> SimScreens::screens() const {
    std::lock_guard lock(m_mutex);
    return m_screens;
}

std::optional<platform::ScreenInfo> SimScreens::mainScreen() const {
    std::lock_guard lock(m_mutex);
    if (m_screens.empty())
        return std::nullopt;
    // An index left over from a longer list falls back to the primary: index 1 with one display
    // gives the first.
    if (m_mainIndex && *m_mainIndex < m_screens.size())
        return m_screens[*m_mainIndex];
    return m_screens.front();
}

QRectF SimScreens::flipped(const QRectF& rect) const {
    std::lock_guard lock(m_mutex);
    const double primaryHeight = m_screens.empty() ? 0.0 : m_screens.front().frame.height();
    return platform::flipVertically(rect, primaryHeight);
}

platform::Subscription SimScreens::onScreenParametersChanged(std::function<void()> observer) {
    return m_observers.add(std::move(observer));
}

void SimScreens::setScreens(std::vector<platform::ScreenInfo> screens) {
    {
        std::lock_guard lock(m_mutex);
        m_screens = std::move(screens);
    }
    // Notified after the lock is released, since an observer that calls screens() would otherwise
    // lock the same mutex again.
    m_observers.notify();
}

} // namespace tessavane::sim
