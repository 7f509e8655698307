#include "Performs.h"

namespace tessavane::actions {

void doNothing(const ActionInput&) {}

} // namespace tessavane::actions
