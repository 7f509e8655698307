#pragma once

// Xlib's macros clash with other headers, so include this one last.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace tessavane::test {

/// LEFT (the primary, taking over the server's one output) and RIGHT, side by side on the test server's 1440×900
/// screen, as a two-display desktop shows them.
inline bool splitIntoTwoMonitors(Display* display) {
    const Window root = XDefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources || resources->noutput == 0) {
        if (resources)
            XRRFreeScreenResources(resources);
        return false;
    }
    RROutput output = resources->outputs[0];
    XRRMonitorInfo left{};
    left.name = XInternAtom(display, "LEFT", False);
    left.primary = True;
    left.width = 720;
    left.height = 900;
    left.mwidth = 190;
    left.mheight = 240;
    left.noutput = 1;
    left.outputs = &output;
    XRRSetMonitor(display, root, &left);
    XRRFreeScreenResources(resources);
    XRRMonitorInfo right = left;
    right.name = XInternAtom(display, "RIGHT", False);
    right.primary = False;
    right.x = 720;
    right.noutput = 0;
    right.outputs = nullptr;
    XRRSetMonitor(display, root, &right);
    XSync(display, False);
    return true;
}

} // namespace tessavane::test
