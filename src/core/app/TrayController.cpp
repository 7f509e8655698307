/*
 * Ties a tray icon's visibility to a stored setting. Each change of the settings is carried to the
 * main thread, where the setting is read afresh and the icon shown or hidden only if it disagrees.
 */
#include "TrayController.h"

#include "core/settings/SettingsReader.h"
#include "platform/api/MainQueue.h"
#include "platform/api/TrayIcon.h"
#include "platform/api/UserDefaults.h"

namespace tessavane {

TrayController::TrayController(platform::TrayIcon& icon, platform::MainQueue& mainQueue,
                               platform::UserDefaults& defaults, std::function<platform::MenuModel()> menu)
    : m_icon(icon)
    , m_defaults(defaults) {
    m_icon.setIcon(QStringLiteral("rectangle.3.group"));
    m_icon.setToolTip(QStringLiteral("Menu"));
    m_icon.setMenu(std::move(menu));
    m_clickWatch = m_icon.onClick([&icon] { icon.popUpMenu(); });
    m_settingWatch = m_defaults.onChange([this, &mainQueue, alive = std::weak_ptr<bool>(m_alive)] {
        mainQueue.runOnMainThread([this, alive] {
            if (alive.lock())
                follow();
        });
    });
    // Comes last, so that the icon has its image, tip and menu before it first appears.
    follow();
}

TrayController::~TrayController() {
    // The watches end first, so that no click or settings change arrives while the icon and menu
    // are being taken away.
    m_settingWatch.cancel();
    m_clickWatch.cancel();
    if (m_icon.isVisible())
        m_icon.hide();
    m_icon.setMenu({});
}

void TrayController::follow() {
    const bool wanted = settings::SettingsReader(m_defaults).showMenuBarExtra();
    if (wanted == m_icon.isVisible())
        return;
    if (wanted)
        m_icon.show();
    else
        m_icon.hide();
}

} // namespace tessavane
