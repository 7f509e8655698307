#pragma once

#include "platform/api/Console.h"
#include "platform/api/SystemFunction.h"

namespace tessavane::desktop {

/// What the table's handlers reach the desktop through.
struct SystemFunctionContext {
    platform::Console& console;
};

/// Carries out one function through this desktop's standard for it; true when it was done.
using SystemFunctionHandler = bool (*)(SystemFunctionContext& context);

/// The handler of the function on this desktop; null where Linux has no standard for it.
SystemFunctionHandler systemFunctionHandler(platform::SystemFunction function);

/// Carries out the function through its handler. Without one, the console says that this desktop does not provide the
/// function and nothing else happens: the Apple platform's shortcut for it is never typed into the user's window.
bool performSystemFunction(platform::SystemFunction function, SystemFunctionContext& context);

} // namespace tessavane::desktop
