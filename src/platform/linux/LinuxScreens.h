#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/Screens.h"

#include <QObject>

#include <memory>

class QScreen;

namespace tessavane::desktop {

/// The displays as Qt reports them, in device-independent pixels, flipped once about the primary display's height
/// into the program's bottom-left coordinates. Without a graphical application object there are none.
class LinuxScreens final : public platform::Screens {
public:
    LinuxScreens();
    ~LinuxScreens() override;

    std::vector<platform::ScreenInfo> screens() const override;
    std::optional<platform::ScreenInfo> mainScreen() const override;
    QRectF flipped(const QRectF& rect) const override;
    platform::Subscription onScreenParametersChanged(std::function<void()> observer) override;

private:
    platform::ScreenInfo describe(QScreen* screen) const;
    void watch(QScreen* screen);

    std::unique_ptr<QObject> m_context;
    platform::ObserverList<> m_observers;
};

} // namespace tessavane::desktop
