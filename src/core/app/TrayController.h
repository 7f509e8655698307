#pragma once

#include "platform/api/MenuModel.h"
#include "platform/api/Subscription.h"

#include <functional>
#include <memory>

namespace tessavane::platform {
class MainQueue;
class TrayIcon;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane {

/// Keeps the program's tray icon in the tray while "showMenuBarExtra" reads true, and gives it its menu, built afresh
/// each time it opens. A click on the icon opens the same menu. Main thread only.
class TrayController {
public:
    /// Shows the icon at once when the setting says so, and follows every later change of the setting.
    TrayController(platform::TrayIcon& icon, platform::MainQueue& mainQueue, platform::UserDefaults& defaults,
                   std::function<platform::MenuModel()> menu);
    /// Takes the icon out of the tray and its menu away: the menu refers to what goes with this controller.
    ~TrayController();
    TrayController(const TrayController&) = delete;
    TrayController& operator=(const TrayController&) = delete;

private:
    /// Shows or hides the icon as the setting reads now; does nothing when it already agrees.
    void follow();

    platform::TrayIcon& m_icon;
    platform::UserDefaults& m_defaults;
    platform::Subscription m_settingWatch;
    platform::Subscription m_clickWatch;
    // A change made off the main thread is followed on it, only while this controller lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessavane
