/*
 * Turns a menu model into Qt actions and submenus, and collects the actions that carry shortcuts.
 * Filling first clears what the menu held, then adds the entries in order, calling itself for each
 * submenu. Menus and menu bars go through the same code, since only the action list of a plain
 * widget is used.
 */
#include "MenuBuilder.h"

#include "ui/common/SymbolImages.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tessavane::ui {
namespace {

// An empty or unknown symbol name gives a null icon, so the entry shows its title alone.
QIcon symbolIcon(const QString& name, const QWidget& owner) {
    if (name.isEmpty() || !SymbolImages::has(name))
        return {};
    return QIcon(
        SymbolImages::pixmap(name, 16, owner.palette().color(QPalette::WindowText), owner.devicePixelRatioF()));
}

void addEntry(QWidget& menu, const platform::MenuEntry& entry) {
    using Kind = platform::MenuEntry::Kind;
    switch (entry.kind) {
    case Kind::separator: {
        auto* separator = new QAction(&menu);
        separator->setSeparator(true);
        menu.addAction(separator);
        return;
    }
    case Kind::submenu: {
        auto* submenu = new QMenu(entry.title, &menu);
        submenu->setIcon(symbolIcon(entry.symbolName, menu));
        submenu->setEnabled(entry.enabled);
        fillMenu(*submenu, entry.entries);
        // This action belongs to the submenu and not to the menu, so fillMenu removes it without
        // deleting it and deletes the submenu instead.
        menu.addAction(submenu->menuAction());
        return;
    }
    case Kind::command: {
        auto* action = new QAction(symbolIcon(entry.symbolName, menu), entry.title, &menu);
        // Portable text such as Ctrl+Q reads the same in every interface language.
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence::fromString(entry.shortcut, QKeySequence::PortableText));
        action->setEnabled(entry.enabled);
        if (entry.action) {
            // Queued, so the command runs after the menu has closed, as the tray's commands do.
            QObject::connect(
                action, &QAction::triggered, action, [run = entry.action] { run(); }, Qt::QueuedConnection);
        }
        menu.addAction(action);
        return;
    }
    }
}

} // namespace

void fillMenu(QWidget& menu, const platform::MenuModel& entries) {
    const auto old = menu.actions();
    for (QAction* action : old) {
        menu.removeAction(action);
        // Actions owned by others are only taken out. Deletion is deferred, so a rebuild may start
        // from one of these actions.
        if (action->parent() == &menu)
            action->deleteLater();
    }
    // Submenus made for the old entries are children of the menu too.
    for (QMenu* submenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
    // New entries come only after the cleanup, which would otherwise catch their submenus too.
    for (const auto& entry : entries)
        addEntry(menu, entry);
}

void fillMenuBar(QMenuBar& menuBar, const platform::MenuModel& model) {
    fillMenu(menuBar, model);
}

// Walks the menus depth first and returns the menu's own actions, not copies, so a later change to
// their enabled state holds wherever they are added.
QList<QAction*> shortcutActions(const QWidget& menu) {
    QList<QAction*> found;
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            found += shortcutActions(*submenu);
        else if (!action->shortcut().isEmpty())
            found << action;
    }
    return found;
}

} // namespace tessavane::ui
