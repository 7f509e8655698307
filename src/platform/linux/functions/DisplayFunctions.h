#pragma once

#include "ToolStandIns.h"

/// The display functions that the X server performs: display sleep through DPMS, the screen saver through the core
/// protocol. Without an X display (or DPMS on it) the console says so and the function fails.
namespace tessavane::desktop {

class X11Connection;

namespace displayFunctions {

/// Turns the displays off now (DPMS, enabled first when it is not), as the tool's "displaysleepnow".
platform::ProcessResult sleepDisplays(ToolStandInCall& call);
/// Starts the X screen saver now (`XForceScreenSaver`); true once the server has done it.
bool activateScreenSaver(X11Connection& x11, platform::Console& console);

} // namespace displayFunctions
} // namespace tessavane::desktop
