/*
 * Fetches the one slot from the registry, which keeps it for its callers.
 */
#include "PositionBeingAssigned.h"

#include "core/common/Registry.h"

namespace tessavane {

PositionBeingAssigned& PositionBeingAssigned::shared() {
    return *Registry::instance().shared<PositionBeingAssigned>();
}

} // namespace tessavane
