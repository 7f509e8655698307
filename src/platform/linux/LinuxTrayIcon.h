#pragma once

#include "platform/api/Console.h"
#include "platform/api/MainQueue.h"
#include "platform/api/ObserverList.h"
#include "platform/api/TrayIcon.h"

#include <memory>

class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace tessavane::desktop {

/// The tray icon as a `QSystemTrayIcon`, with a `QMenu` rebuilt from the model each time it opens. Needs a widget
/// application (QApplication); without one there is no tray.
class LinuxTrayIcon final : public platform::TrayIcon {
public:
    /// Draws a symbol by name. The pictures belong to the user interface, so the composition root provides it;
    /// without it, symbols are looked up in the desktop's icon theme.
    using SymbolIcons = std::function<QIcon(const QString& symbolName)>;

    LinuxTrayIcon(platform::MainQueue& mainQueue, platform::Console& console);
    ~LinuxTrayIcon() override;
    LinuxTrayIcon(const LinuxTrayIcon&) = delete;
    LinuxTrayIcon& operator=(const LinuxTrayIcon&) = delete;

    void setSymbolIcons(SymbolIcons symbolIcons);

    /// A tray host is running (`QSystemTrayIcon::isSystemTrayAvailable`) and the application shows widgets.
    bool isAvailable() const override;
    /// Shows the icon; Qt puts it in the tray when one appears later.
    void show() override;
    void hide() override;
    bool isVisible() const override;
    void setIcon(const QString& symbolName) override;
    void setToolTip(const QString& text) override;
    void setMenu(std::function<platform::MenuModel()> menu) override;
    void popUpMenu() override;
    platform::Subscription onClick(std::function<void()> observer) override;

    /// The menu as the tray shows it, built on `aboutToShow`; null without a widget application.
    QMenu* menuWidget();

private:
    bool ensureIcon();
    void rebuildMenu();
    QIcon symbolIcon(const QString& symbolName) const;

    platform::MainQueue& m_mainQueue;
    platform::Console& m_console;
    SymbolIcons m_symbolIcons;
    std::function<platform::MenuModel()> m_menuModel;
    platform::ObserverList<> m_click;
    QString m_symbolName;
    QString m_toolTip;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    bool m_visible = false;
    bool m_saidNoTray = false;
};

} // namespace tessavane::desktop
