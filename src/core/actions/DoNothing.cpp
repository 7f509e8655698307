/*
 * Does nothing at all, so it accepts any input, including none.
 */
#include "Performs.h"

namespace tessavane::actions {

void doNothing(const ActionContext&, const ActionInput&) {}

} // namespace tessavane::actions
