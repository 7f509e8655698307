#pragma once

#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/views/SheetServices.h"
#include "platform/sim/SimPlatform.h"

namespace tessavane::test {

/// What the assignment sheets work with, on the simulated desktop and the shared store and hot-corner reader.
inline SheetServices simSheetServices(sim::SimPlatform& sim) {
    return {Toasts::shared(),
            sim.userDefaults(),
            sim.files(),
            sim.pasteboard(),
            sim.openPanels(),
            ActionSetManager::shared(),
            SystemHotCornersManager::shared(),
            CornerAction::catalogue()};
}

} // namespace tessavane::test
