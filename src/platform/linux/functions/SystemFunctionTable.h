#pragma once

#include "platform/api/Console.h"
#include "platform/api/KeyEvents.h"
#include "platform/api/SystemFunction.h"

#include <functional>
#include <vector>

namespace tessavane::desktop {

class IconifyCheck;
class X11Connection;

/// What the table's handlers reach the desktop through.
struct SystemFunctionContext {
    /// Where a handler says why it could not perform its function.
    platform::Console& console;
    /// The connection requests to the window manager go on; closed without an X display.
    X11Connection& x11;
    /// Posts the keys of functions that are an application's own shortcut, as the user would type them.
    platform::KeyEvents& keys;
    /// Told of the windows a hiding function iconified, so that the running applications tell them from minimised
    /// ones; empty: nobody is told.
    const std::function<void(const std::vector<unsigned long>&)>& hid;
    /// Follows the windows a function asked to iconify, and tells of those the window manager left shown; none:
    /// nobody follows them.
    IconifyCheck* iconified = nullptr;
};

/// Carries out one function through this desktop's standard for it; true when it was done.
using SystemFunctionHandler = bool (*)(SystemFunctionContext& context);

/// The handler of the function on this desktop; null where Linux has no standard for it.
SystemFunctionHandler systemFunctionHandler(platform::SystemFunction function);

/// Carries out the function through its handler. Without one, the console says that this desktop does not provide the
/// function and nothing else happens: the Apple platform's shortcut for it is never typed into the user's window.
bool performSystemFunction(platform::SystemFunction function, SystemFunctionContext& context);

} // namespace tessavane::desktop
