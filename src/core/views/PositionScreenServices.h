#pragma once

#include "platform/api/Launcher.h"
#include "platform/api/UserDefaults.h"

namespace tessavane {

class ActionSetManager;
class PositionBeingAssigned;
class SystemHotCornersManager;

/// What the Corners and Zones screens are built with: the store, the reader of the system's hot corners, the user
/// defaults holding "selectedActionSet", the launcher that opens the settings pane and the shared position slot.
struct PositionScreenServices {
    ActionSetManager& actionSets;
    SystemHotCornersManager& hotCorners;
    platform::UserDefaults& userDefaults;
    platform::Launcher& launcher;
    PositionBeingAssigned& positionBeingAssigned;

    /// The services of the installed platform and the shared instances: the one place the screens are wired.
    static PositionScreenServices shared();
};

} // namespace tessavane
