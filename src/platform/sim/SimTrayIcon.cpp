/*
 * Records tray calls as text beside the state they set, and simulates a menu choice by walking the
 * menu model one title at a time. The model comes from a stored function that is called at each
 * opening, so it is built from the state of that moment.
 */
#include "SimTrayIcon.h"

namespace tessavane::sim {

void SimTrayIcon::show() {
    m_calls.append(QStringLiteral("show"));
    m_visible = true;
    // The message is printed once, however often show() is called.
    if (!m_available && !m_saidNoTray) {
        m_saidNoTray = true;
        m_console.line(QStringLiteral("The desktop has no system tray: Tessavane's tray icon is not shown."));
    }
}

void SimTrayIcon::hide() {
    m_calls.append(QStringLiteral("hide"));
    m_visible = false;
}

void SimTrayIcon::setIcon(const QString& symbolName) {
    m_calls.append(QStringLiteral("setIcon ") + symbolName);
    m_symbolName = symbolName;
}

void SimTrayIcon::setToolTip(const QString& text) {
    m_calls.append(QStringLiteral("setToolTip ") + text);
    m_toolTip = text;
}

void SimTrayIcon::setMenu(std::function<platform::MenuModel()> menu) {
    m_calls.append(QStringLiteral("setMenu"));
    m_menu = std::move(menu);
}

void SimTrayIcon::popUpMenu() {
    m_calls.append(QStringLiteral("popUpMenu"));
}

platform::Subscription SimTrayIcon::onClick(std::function<void()> observer) {
    return m_click.add(std::move(observer));
}

platform::MenuModel SimTrayIcon::openMenu() const {
    return m_menu ? m_menu() : platform::MenuModel();
}

bool SimTrayIcon::choose(const QStringList& titles) {
    // This copy must outlive the loop, because level and found point into it.
    const platform::MenuModel menu = openMenu();
    const platform::MenuModel* level = &menu;
    for (qsizetype index = 0; index < titles.size(); ++index) {
        const platform::MenuEntry* found = nullptr;
        for (const platform::MenuEntry& entry : *level)
            if (entry.kind != platform::MenuEntry::Kind::separator && entry.title == titles[index]) {
                found = &entry;
                break;
            }
        if (!found || !found->enabled)
            return false;
        // The last title must name a command and the earlier ones must not: with "Corners" a
        // submenu, {"Corners", "Top Left"} can succeed but {"Corners"} alone returns false.
        const bool last = index == titles.size() - 1;
        if (last != (found->kind == platform::MenuEntry::Kind::command))
            return false;
        if (last) {
            if (found->action)
                m_mainQueue.post(found->action);
            return true;
        }
        level = &found->entries;
    }
    // Reached only with an empty path.
    return false;
}

} // namespace tessavane::sim
