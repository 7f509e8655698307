#pragma once

#include "platform/api/MenuModel.h"

#include <QList>

class QAction;
class QMenuBar;
class QWidget;

namespace tessavane::ui {

/// Fills a menu or a menu bar (any widget that takes actions) with a menu model's entries, after removing what it
/// held: submenus, commands with their shortcut (portable text) and symbol, separators, the enabled state. A command
/// runs its action on the event loop's next turn after it is chosen, once its menu has closed.
void fillMenu(QWidget& menu, const platform::MenuModel& entries);

/// The main window's menu bar: the model's top-level entries, normally submenus.
void fillMenuBar(QMenuBar& menuBar, const platform::MenuModel& model);

/// Every command with a shortcut in the menu or menu bar and its submenus, for a window that blocks it to take on.
QList<QAction*> shortcutActions(const QWidget& menu);

} // namespace tessavane::ui
