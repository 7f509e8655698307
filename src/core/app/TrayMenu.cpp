/*
 * Builds the tray menu as a value whose entries carry the closures that run when they are chosen.
 * The set picked for the application in front is passed by reference through the corner and zone
 * builders, and both turn a position into an entry through one shared helper. Favourites come from
 * the stored defaults and do not depend on the set. The entries capture what they need rather than
 * this object, so they can outlive it, but not the hot corners manager, which they hold by
 * reference.
 */
#include "TrayMenu.h"

#include "core/actions/Favorites.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/engine/AssignmentTitles.h"
#include "core/engine/RunAssignedAction.h"
#include "platform/api/Launcher.h"
#include "platform/api/RunningApplications.h"

#include <algorithm>
#include <vector>

namespace tessavane {

using platform::MenuEntry;
using platform::MenuModel;
using C = CornerPosition::Corner;

MenuModel TrayMenu::content() const {
    std::optional<QString> bundleID;
    // With no application in front the identifier stays unset, and the store is still asked, so a
    // set may be found even then.
    if (const auto frontmost = m_services.runningApplications.frontmostApplication())
        bundleID = frontmost->bundleIdentifier;
    const std::vector<ActionSet> sets = m_services.actionSets.applicableActionSets(bundleID);
    if (sets.empty())
        return {};
    // Only the first applicable set is shown, so the order in which the store returns them decides
    // the menu.
    return menus(sets.front());
}

MenuModel TrayMenu::menus(const ActionSet& set) const {
    MenuEntry preferences = MenuEntry::command(QStringLiteral("Preferences"), m_services.showPreferences);
    preferences.shortcut = QStringLiteral("Ctrl+,");
    MenuEntry quit = MenuEntry::command(QStringLiteral("Quit"), m_services.quit);
    quit.shortcut = QStringLiteral("Ctrl+Q");
    return {cornersMenu(set),       zonesMenu(set),         favoritesMenu(),
            MenuEntry::separator(), std::move(preferences), std::move(quit)};
}

// For example, the title "Maximize" with a system action labelled "Lock" gives "Maximize (Lock)";
// without a system action the title comes back unchanged.
QString TrayMenu::cornerMenuTitle(const QString& title, const std::optional<SystemHotCornerAction>& systemAction) {
    if (!systemAction)
        return title;
    return title + QStringLiteral(" (") + systemAction->label() + QLatin1Char(')');
}

QString TrayMenu::symbolName(CornerPosition::Corner position) {
    switch (position) {
    case C::topLeft:
        return QStringLiteral("inset.filled.topleft.rectangle");
    case C::topRight:
        return QStringLiteral("inset.filled.topright.rectangle");
    case C::bottomLeft:
        return QStringLiteral("inset.filled.bottomleft.rectangle");
    case C::bottomRight:
        return QStringLiteral("inset.filled.bottomright.rectangle");
    case C::top:
        return QStringLiteral("rectangle.topthird.inset.filled");
    case C::left:
        return QStringLiteral("rectangle.leadingthird.inset.filled");
    case C::right:
        return QStringLiteral("rectangle.trailingthird.inset.filled");
    case C::bottom:
        return QStringLiteral("rectangle.bottomthird.inset.filled");
    }
    // Reached only by a value outside the eight cases; the empty name keeps control from running
    // off the end of the function.
    return {};
}

MenuEntry TrayMenu::positionEntry(CornerPosition::Corner position, const ActionSet& set, QString title) const {
    // The set is copied: the entry runs after the menu has closed, when the store may hold another list.
    return MenuEntry::command(
        std::move(title),
        [position, set, &hotCorners = m_services.hotCorners, context = m_services.actions] {
            // The hot corners manager itself is handed over, not the occupant found while the menu
            // was built, so its state at the time of the click is what counts.
            runAssignedAction(position, set, hotCorners, context);
        },
        symbolName(position));
}

MenuEntry TrayMenu::cornersMenu(const ActionSet& set) const {
    std::vector<MenuEntry> entries;
    for (const C corner : CornerPosition::corners) {
        // One look-up per corner, each under the reader's lock.
        const std::optional<SystemHotCornerAction> systemAction = m_services.hotCorners.occupant(corner);
        MenuEntry entry = positionEntry(
            corner, set,
            cornerMenuTitle(assignmentTitle(corner, set, applicationNamesOf(m_services.launcher)), systemAction));
        // A corner the system has taken stays listed, with the system's action in its text, but
        // cannot be chosen. Zones have no such check.
        entry.enabled = !systemAction;
        entries.push_back(std::move(entry));
    }
    return MenuEntry::submenu(QStringLiteral("Corners"), std::move(entries));
}

MenuEntry TrayMenu::zonesMenu(const ActionSet& set) const {
    std::vector<MenuEntry> entries;
    // The four positions that are not corners, in the order the submenu lists them.
    for (const C zone : {C::top, C::left, C::right, C::bottom})
        entries.push_back(
            positionEntry(zone, set, assignmentTitle(zone, set, applicationNamesOf(m_services.launcher))));
    return MenuEntry::submenu(QStringLiteral("Zones"), std::move(entries));
}

MenuEntry TrayMenu::favoritesMenu() const {
    std::vector<const CornerAction*> favorites;
    // Only the pointers are kept, and the entries below capture them as they are, so the actions
    // must outlive both the loaded collection and the menu.
    for (const auto& [favoriteID, action] : loadFavoriteActions(m_services.defaults))
        favorites.push_back(action);
    // By the entry's id, code unit by code unit: byte order for the catalogue's ASCII ids, whatever the locale.
    std::stable_sort(favorites.begin(), favorites.end(),
                     [](const CornerAction* a, const CornerAction* b) { return a->id < b->id; });
    std::vector<MenuEntry> entries;
    // The extra slot is for the placeholder: with no favourites the list still ends up with one
    // entry.
    entries.reserve(favorites.size() + 1);
    for (const CornerAction* action : favorites)
        entries.push_back(MenuEntry::command(
            action->title, [action, context = m_services.actions] { action->perform(context, std::nullopt); },
            action->iconName));
    // The placeholder keeps the submenu from being empty. Its action is empty too, hence it is
    // disabled.
    if (entries.empty()) {
        MenuEntry none = MenuEntry::command(QStringLiteral("No Actions Favorited"), {});
        none.enabled = false;
        entries.push_back(std::move(none));
    }
    return MenuEntry::submenu(QStringLiteral("Favorites"), std::move(entries));
}

} // namespace tessavane
