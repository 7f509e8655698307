#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace tessavane::platform {

/// One entry of a menu that the platform shows: a command, a separator or a submenu.
struct MenuEntry {
    enum class Kind {
        command,
        separator,
        submenu
    };

    Kind kind = Kind::command;
    QString title;
    /// The symbol shown beside the title ("gear"); empty for none.
    QString symbolName;
    /// The key sequence shown with a command, in portable text ("Ctrl+Q"); empty for none.
    QString shortcut;
    bool enabled = true;
    /// What choosing the command does; it runs on the main queue's next turn, after the menu has closed. Empty: the
    /// command does nothing.
    std::function<void()> action;
    /// The entries of a submenu.
    std::vector<MenuEntry> entries;

    static MenuEntry command(QString title, std::function<void()> action, QString symbolName = QString()) {
        MenuEntry entry;
        entry.title = std::move(title);
        entry.action = std::move(action);
        entry.symbolName = std::move(symbolName);
        return entry;
    }
    static MenuEntry separator() {
        MenuEntry entry;
        entry.kind = Kind::separator;
        return entry;
    }
    static MenuEntry submenu(QString title, std::vector<MenuEntry> entries, QString symbolName = QString()) {
        MenuEntry entry;
        entry.kind = Kind::submenu;
        entry.title = std::move(title);
        entry.entries = std::move(entries);
        entry.symbolName = std::move(symbolName);
        return entry;
    }
};

/// A menu's entries, in order.
using MenuModel = std::vector<MenuEntry>;

} // namespace tessavane::platform
