#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/Screens.h"

#include <mutex>

namespace tessavane::sim {

/// Displays scripted by the test. It starts with one 1440 × 900 display whose top 25 points are a menu bar.
class SimScreens final : public platform::Screens {
public:
    SimScreens();

    std::vector<platform::ScreenInfo> screens() const override;
    std::optional<platform::ScreenInfo> mainScreen() const override;
    QRectF flipped(const QRectF& rect) const override;
    platform::Subscription onScreenParametersChanged(std::function<void()> observer) override;

    /// Replaces every display (the first is the primary) and announces the change.
    void setScreens(std::vector<platform::ScreenInfo> screens);
    /// Which display holds the active window; absent means the primary one.
    void setMainScreenIndex(std::optional<size_t> index) { m_mainIndex = index; }

private:
    mutable std::mutex m_mutex;
    std::vector<platform::ScreenInfo> m_screens;
    std::optional<size_t> m_mainIndex;
    platform::ObserverList<> m_observers;
};

} // namespace tessavane::sim
