// The composition root of the shared instances: each `X::shared()` makes its instance here, on first use, from the
// installed platform's services and the instances it consults. Only the lifecycle and main.cpp call them; everything
// else is handed what it uses.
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

} // namespace tessavane
