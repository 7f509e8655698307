#include "DisplayFunctions.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11ErrorTrap.h"

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace tessavane::desktop::displayFunctions {

platform::ProcessResult sleepDisplays(ToolStandInCall& call) {
    X11Connection x11;
    if (!x11.isOpen())
        return toolAnswers::unavailable(call.console, QStringLiteral("There is no X display for display sleep."));
    Display* display = x11.display();
    int eventBase = 0;
    int errorBase = 0;
    if (!DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display))
        return toolAnswers::unavailable(call.console,
                                        QStringLiteral("The X display has no DPMS, needed for display sleep."));
    X11ErrorTrap trap(x11);
    // Forcing a level needs DPMS on; a display where the user turned it off gets it back, as any display sleep would.
    CARD16 level = 0;
    BOOL enabled = False;
    if (DPMSInfo(display, &level, &enabled) && !enabled)
        DPMSEnable(display);
    DPMSForceLevel(display, DPMSModeOff);
    if (trap.failed())
        return toolAnswers::failure(QStringLiteral("The X display refused display sleep."));
    return toolAnswers::success();
}

bool activateScreenSaver(X11Connection& x11, platform::Console& console) {
    if (!x11.isOpen()) {
        console.line(QStringLiteral("There is no X display for the screen saver."));
        return false;
    }
    X11ErrorTrap trap(x11);
    XForceScreenSaver(x11.display(), ScreenSaverActive);
    return !trap.failed();
}

} // namespace tessavane::desktop::displayFunctions
