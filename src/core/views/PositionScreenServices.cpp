/*
 * Gathers references to the shared instances and owns none of them.
 */
#include "PositionScreenServices.h"

#include "PositionBeingAssigned.h"
#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"

namespace tessavane {

PositionScreenServices PositionScreenServices::shared() {
    auto& platform = thePlatform();
    // The values are matched to the members by position, so this order must follow their
    // declaration.
    return {ActionSetManager::shared(), SystemHotCornersManager::shared(), platform.userDefaults(), platform.launcher(),
            PositionBeingAssigned::shared()};
}

} // namespace tessavane
