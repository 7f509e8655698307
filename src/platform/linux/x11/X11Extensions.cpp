/*
 * Two stateless queries to the X server, each made on the connection its caller passes in.
 */
#include "X11Extensions.h"

// Xlib's macros clash with other headers, so it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tessavane::desktop {

bool X11Extensions::hasXTest(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

std::optional<int> X11Extensions::loadXkb(Display* display) {
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    // The query reads these versions as well as writing them, so they must hold the ones from the
    // headers before the call.
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
        return std::nullopt;
    return eventBase;
}

} // namespace tessavane::desktop
