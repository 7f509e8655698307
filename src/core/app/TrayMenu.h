#pragma once

#include "core/actions/ActionContext.h"
#include "core/config/ActionSet.h"
#include "core/config/CornerPosition.h"
#include "core/config/SystemHotCornerAction.h"
#include "platform/api/MenuModel.h"

#include <QString>

#include <functional>
#include <optional>

namespace tessavane::platform {
class Launcher;
class RunningApplications;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane {

class ActionSetManager;
class SystemHotCornersManager;

/// The tray icon's menu: the corners and zones of the set that applies to the application in front, the favourites,
/// Preferences and Quit. It keeps nothing: each `content()` reads the store, the hot corners and the favourites
/// afresh.
class TrayMenu {
public:
    struct Services {
        platform::RunningApplications& runningApplications;
        platform::Launcher& launcher;
        platform::UserDefaults& defaults;
        ActionSetManager& actionSets;
        SystemHotCornersManager& hotCorners;
        /// "Preferences": the main window on the Settings screen.
        std::function<void()> showPreferences;
        /// "Quit".
        std::function<void()> quit;
        /// What the positions and favourites run on.
        actions::ActionContext actions;
    };

    explicit TrayMenu(Services services) : m_services(std::move(services)) {}

    /// The menu for the application in front now; empty (not even Preferences and Quit) when no set applies to it.
    platform::MenuModel content() const;
    /// The menu for one set.
    platform::MenuModel menus(const ActionSet& set) const;

    /// A corner's text: its title, and what the system's hot corner does there when it takes the corner.
    static QString cornerMenuTitle(const QString& title, const std::optional<SystemHotCornerAction>& systemAction);
    /// The symbol shown beside a position.
    static QString symbolName(CornerPosition::Corner position);

private:
    platform::MenuEntry cornersMenu(const ActionSet& set) const;
    platform::MenuEntry zonesMenu(const ActionSet& set) const;
    platform::MenuEntry favoritesMenu() const;
    platform::MenuEntry positionEntry(CornerPosition::Corner position, const ActionSet& set, QString title) const;

    Services m_services;
};

} // namespace tessavane
