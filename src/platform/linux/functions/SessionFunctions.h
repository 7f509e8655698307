#pragma once

#include "SystemFunctionTable.h"
#include "ToolStandIns.h"

/// The session functions that logind (org.freedesktop.login1, on the system bus) performs. Without a system bus or
/// logind, or when logind refuses (polkit), the console says so and the function fails.
namespace tessavane::desktop::sessionFunctions {

/// Locks this session ($XDG_SESSION_ID, else the caller's own): the session's Lock, which the screen locker hears.
bool lockScreen(SystemFunctionContext& context);
/// Suspends the machine (Suspend, not interactive), as the tool's "sleepnow".
platform::ProcessResult suspend(ToolStandInCall& call);
/// Keeps the machine awake: a logind inhibitor of idle and sleep, held as the keep-awake tool is held. The handle
/// runs while the inhibitor is held; terminating it releases the inhibitor, and so does the end of this program.
/// Dropping the handle does not release it, as dropping the tool's handle does not stop the tool.
platform::Result<std::shared_ptr<platform::ChildProcess>> holdAwake(ToolStandInCall& call);

} // namespace tessavane::desktop::sessionFunctions
