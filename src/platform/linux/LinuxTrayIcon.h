#pragma once

#include "platform/api/Console.h"
#include "platform/api/MainQueue.h"
#include "platform/api/ObserverList.h"
#include "platform/api/TrayIcon.h"

#include <QColor>

#include <memory>
#include <optional>

class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace tessavane::desktop {

class X11TrayColors;

/// The tray icon as a `QSystemTrayIcon`, with a `QMenu` rebuilt from the model each time it opens. Needs a widget
/// application (QApplication); without one there is no tray.
class LinuxTrayIcon final : public platform::TrayIcon {
public:
    /// Draws a symbol by name. The pictures belong to the user interface, so the composition root provides it;
    /// without it, symbols are looked up in the desktop's icon theme.
    using SymbolIcons = std::function<QIcon(const QString& symbolName)>;
    /// Draws the icon that sits in the tray, whose background the program does not know: in the tray's foreground
    /// colour where the tray gives one, otherwise (none) so that it reads on light and dark panels alike.
    using TrayPicture = std::function<QIcon(const QString& symbolName, const std::optional<QColor>& trayForeground)>;

    LinuxTrayIcon(platform::MainQueue& mainQueue, platform::Console& console);
    ~LinuxTrayIcon() override;
    LinuxTrayIcon(const LinuxTrayIcon&) = delete;
    LinuxTrayIcon& operator=(const LinuxTrayIcon&) = delete;

    /// The symbols of the menu entries.
    void setSymbolIcons(SymbolIcons symbolIcons);
    /// The icon in the tray; without it, the symbol as the menu draws it. Drawn again when the tray or its colours
    /// change.
    void setTrayPicture(TrayPicture trayPicture);

    /// A tray host is running (`QSystemTrayIcon::isSystemTrayAvailable`) and the application shows widgets.
    bool isAvailable() const override;
    /// Shows the icon; Qt puts it in the tray when one appears later.
    void show() override;
    void hide() override;
    bool isVisible() const override;
    /// The icon's window as the tray embedded it, flipped about the primary display; none while it is not docked
    /// (a tray that draws the icon itself does not say where).
    std::optional<QRectF> geometry() const override;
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
    /// The tray's own picture of the icon's symbol.
    QIcon trayIcon() const;
    void redrawTrayIcon();

    platform::MainQueue& m_mainQueue;
    platform::Console& m_console;
    SymbolIcons m_symbolIcons;
    TrayPicture m_trayPicture;
    std::unique_ptr<X11TrayColors> m_trayColors;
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
