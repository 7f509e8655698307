#pragma once

#include "core/actions/ActionContext.h"
#include "core/config/ActionSet.h"
#include "core/config/CornerPosition.h"

namespace tessavane {

class SystemHotCornersManager;

/// Runs the catalogue entry assigned to one position of the set with its stored input, on the context. Does nothing for
/// a corner the system's own hot corners take, or for an action id the catalogue does not know. The trigger engine and
/// the tray menu both run positions through here.
void runAssignedAction(CornerPosition::Corner position, const ActionSet& set, const SystemHotCornersManager& hotCorners,
                       const actions::ActionContext& context);

} // namespace tessavane
