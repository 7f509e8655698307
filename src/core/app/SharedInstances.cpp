// The composition root's wiring of the shared instances: the one place that reads the installed platform for them.

#include "SwitcherWiring.h"

#include "core/common/Registry.h"
#include "core/tools/switcher/NoSwitcherPanels.h"

namespace tessavane {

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
        auto* panels = Registry::instance().findService<SwitcherPanelFactory>();
        if (!panels) {
            static NoSwitcherPanels invisible;
            panels = &invisible;
        }
        return makeAppSwitcher(thePlatform(), *panels, AppIconCache::shared());
    });
}

} // namespace tessavane
