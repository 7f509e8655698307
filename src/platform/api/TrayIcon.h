#pragma once

#include "MenuModel.h"
#include "Subscription.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace tessavane::platform {

/// The program's icon in the desktop's tray (the status area), with its menu.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    /// Whether the desktop shows tray icons now. Without a tray, `show` says so once on the console and the icon
    /// stays hidden; the program runs on.
    virtual bool isAvailable() const = 0;

    /// Puts the icon in the tray.
    virtual void show() = 0;
    /// Takes it out.
    virtual void hide() = 0;
    /// Whether the icon was asked to show (and not hidden since).
    virtual bool isVisible() const = 0;
    /// Where the icon is on screen, in global bottom-left coordinates (device-independent); none while it is not in
    /// a tray, or when the tray does not tell.
    virtual std::optional<QRectF> geometry() const = 0;

    /// The icon's picture, by symbol name ("rectangle.3.group").
    virtual void setIcon(const QString& symbolName) = 0;
    /// The text shown when the pointer rests on the icon.
    virtual void setToolTip(const QString& text) = 0;

    /// The icon's menu, asked for afresh each time the menu opens. A chosen command runs on the main queue's next
    /// turn, after the menu has closed.
    virtual void setMenu(std::function<MenuModel()> menu) = 0;
    /// Opens the menu at the pointer, as the desktop opens it on a context click.
    virtual void popUpMenu() = 0;

    /// Calls the observer on the main thread each time the icon is clicked with the primary button.
    virtual Subscription onClick(std::function<void()> observer) = 0;
};

} // namespace tessavane::platform
