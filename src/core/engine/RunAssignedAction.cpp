/*
 * Looks up the action assigned to a position and performs it with its stored input.
 */
#include "RunAssignedAction.h"

#include "core/actions/CornerAction.h"
#include "core/config/SystemHotCornersManager.h"

namespace tessavane {

void runAssignedAction(CornerPosition::Corner position, const ActionSet& set, const SystemHotCornersManager& hotCorners,
                       const actions::ActionContext& context) {
    // The check comes before the lookup, so an occupied corner stays silent whatever is assigned.
    if (hotCorners.isOccupied(position))
        return;
    const ActionAssignment& assignment = set.assignment(position);
    if (const CornerAction* action = CornerAction::find(assignment.actionID))
        action->perform(context, assignment.input);
}

} // namespace tessavane
