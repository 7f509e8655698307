// The composition root of the shared instances: each `X::shared()` makes its instance here, on first use, from the
// installed platform's services and the instances it consults. Only the lifecycle and main.cpp call them; everything
// else is handed what it uses.
#include "SwitcherWiring.h"
#include "UpdateManager.h"
#include "WindowManager.h"
#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/views/PositionBeingAssigned.h"
#include "core/views/PositionScreenServices.h"

namespace tessavane {

// The configuration, the application object's managers and the screens' slot.

SystemHotCornersManager& SystemHotCornersManager::shared() {
    return *Registry::instance().shared<SystemHotCornersManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<SystemHotCornersManager>(platform.mainQueue(), platform.preferenceDomains(),
                                                         platform.workspace());
    });
}

ActionSetManager& ActionSetManager::shared() {
    return *Registry::instance().shared<ActionSetManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<ActionSetManager>(platform.mainQueue(), platform.files(), platform.console(),
                                                  platform.clock(), platform.workspace(),
                                                  SystemHotCornersManager::shared());
    });
}

WindowManager& WindowManager::shared() {
    return *Registry::instance().shared<WindowManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<WindowManager>(platform.mainQueue(), platform.userDefaults(),
                                               platform.activationPolicySwitch(), platform.workspace());
    });
}

UpdateManager& UpdateManager::shared() {
    return *Registry::instance().shared<UpdateManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<UpdateManager>(UpdateManager::Services{
            .mainQueue = platform.mainQueue(),
            .network = platform.networkFetch(),
            .defaults = platform.userDefaults(),
            .workspace = platform.workspace(),
            .alerts = platform.alerts(),
            .bundle = platform.bundleInfo(),
        });
    });
}

PositionBeingAssigned& PositionBeingAssigned::shared() {
    return *Registry::instance().shared<PositionBeingAssigned>();
}

PositionScreenServices PositionScreenServices::shared() {
    auto& platform = thePlatform();
    return {ActionSetManager::shared(), SystemHotCornersManager::shared(), platform.userDefaults(),
            platform.workspace(), PositionBeingAssigned::shared()};
}

// MARK: - The application switcher, its quitter and cleaner, and its icons

std::shared_ptr<tools::AppSwitcherManager> makeAppSwitcher(platform::Platform& platform,
                                                           tools::SwitcherPanelFactory& panels,
                                                           std::shared_ptr<tools::AppIconCache> icons) {
    auto quitter = std::make_shared<tools::AppQuitter>(tools::AppQuitter::Services{
        platform.backgroundQueue(), platform.workspace(), platform.processes(), platform.processTable(),
        platform.processSignals(), platform.windows(), platform.accessibilityWindows()});
    auto cleaner = std::make_shared<tools::ResidualCleaner>(tools::ResidualCleaner::Services{
        platform.mainQueue(), platform.backgroundQueue(), platform.workspace(), platform.windows(), platform.desktops(),
        platform.processTable(), platform.memoryStatistics(), platform.processSignals(), platform.blockingSleep()});
    return tools::AppSwitcherManager::create(
        {platform.mainQueue(), platform.backgroundQueue(), platform.clock(), platform.workspace(), platform.processes(),
         platform.processTable(), platform.memoryStatistics(), platform.desktops(), platform.windows(),
         platform.accessibilityWindows(), platform.eventMonitors(), platform.screens()},
        panels, std::move(icons), std::move(quitter), std::move(cleaner));
}

std::shared_ptr<tools::AppIconCache> tools::AppIconCache::shared() {
    return Registry::instance().shared<AppIconCache>(
        [] { return std::make_shared<AppIconCache>(thePlatform().workspace()); });
}

std::shared_ptr<tools::AppSwitcherManager> tools::AppSwitcherManager::shared() {
    return Registry::instance().shared<AppSwitcherManager>([] {
        return makeAppSwitcher(thePlatform(), Registry::instance().service<SwitcherPanelFactory>(),
                               AppIconCache::shared());
    });
}

} // namespace tessavane
