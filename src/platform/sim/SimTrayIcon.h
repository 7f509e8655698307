#pragma once

#include "platform/api/Console.h"
#include "platform/api/MainQueue.h"
#include "platform/api/ObserverList.h"
#include "platform/api/TrayIcon.h"

#include <QStringList>

#include <optional>

namespace tessavane::sim {

/// A tray that records every call ("show", "setIcon rectangle.3.group", ...) and lets the test open the menu,
/// choose its entries and click the icon.
class SimTrayIcon final : public platform::TrayIcon {
public:
    SimTrayIcon(platform::MainQueue& mainQueue, platform::Console& console)
        : m_mainQueue(mainQueue)
        , m_console(console) {}

    bool isAvailable() const override { return m_available; }
    void show() override;
    void hide() override;
    bool isVisible() const override { return m_visible; }
    /// The place set by `setGeometry`, while the icon is shown.
    std::optional<QRectF> geometry() const override { return isShown() ? m_geometry : std::nullopt; }
    void setIcon(const QString& symbolName) override;
    void setToolTip(const QString& text) override;
    void setMenu(std::function<platform::MenuModel()> menu) override;
    void popUpMenu() override;
    platform::Subscription onClick(std::function<void()> observer) override;

    /// Where the tray puts the icon (nowhere unless set).
    void setGeometry(std::optional<QRectF> geometry) { m_geometry = geometry; }
    /// Whether the desktop has a tray (true unless set).
    void setAvailable(bool available) { m_available = available; }
    /// Every call in order, with its argument after a space.
    const QStringList& calls() const { return m_calls; }
    /// Whether the icon is in the tray: asked to show, and a tray exists.
    bool isShown() const { return m_visible && m_available; }
    const QString& symbolName() const { return m_symbolName; }
    const QString& toolTip() const { return m_toolTip; }

    /// Opens the menu as the user would: the model is asked for afresh (empty without a menu).
    platform::MenuModel openMenu() const;
    /// Opens the menu and chooses the entry at the path of titles ({"Corners", "Top Left"}); its action runs on the
    /// main queue's next turn. False when there is no such command or it is disabled.
    bool choose(const QStringList& titles);
    /// A click with the primary button.
    void click() { m_click.notify(); }

private:
    platform::MainQueue& m_mainQueue;
    platform::Console& m_console;
    std::function<platform::MenuModel()> m_menu;
    platform::ObserverList<> m_click;
    QStringList m_calls;
    QString m_symbolName;
    QString m_toolTip;
    std::optional<QRectF> m_geometry;
    bool m_available = true;
    bool m_visible = false;
    bool m_saidNoTray = false;
};

} // namespace tessavane::sim
