#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/Screens.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class QScreen;

namespace tessavane::desktop {

/// The displays as Qt reports them, in device-independent pixels, flipped once about the primary display's height
/// into the program's bottom-left coordinates. Without a graphical application object there are none.
class LinuxScreens final : public platform::Screens {
public:
    /// Where the active window is, in root-window pixels; none when there is no active window to go by.
    using ActiveWindowFrame = std::function<std::optional<QRect>()>;

    explicit LinuxScreens(ActiveWindowFrame activeWindowFrame = {});
    ~LinuxScreens() override;

    std::vector<platform::ScreenInfo> screens() const override;
    /// The display that holds the largest part of the active window, else the primary one.
    std::optional<platform::ScreenInfo> mainScreen() const override;
    QRectF flipped(const QRectF& rect) const override;
    platform::Subscription onScreenParametersChanged(std::function<void()> observer) override;

private:
    platform::ScreenInfo describe(QScreen* screen) const;
    void watch(QScreen* screen);

    ActiveWindowFrame m_activeWindowFrame;
    std::unique_ptr<QObject> m_context;
    platform::ObserverList<> m_observers;
};

} // namespace tessavane::desktop
