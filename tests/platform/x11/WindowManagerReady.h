#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

// Xlib's macros clash with other headers, so include this one last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::test {

/// Waits until a window manager just started manages windows: it announces its work area before it has finished
/// starting, so a window of the caller's own is mapped (again now and then, in case the request came too early) until
/// it is listed as a client, then destroyed. False when that does not happen within 20 s.
inline bool waitUntilWindowManagerManages(Display* display) {
    const Window root = XDefaultRootWindow(display);
    const auto listed = [display, root](const char* name, Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        XSync(display, False);
        bool found = false;
        if (XGetWindowProperty(display, root, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &remaining, &data) == Success &&
            type != None) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            found = window == None || (format == 32 && std::find(items, items + count, window) != items + count);
        }
        if (data)
            XFree(data);
        return found;
    };
    const QDeadlineTimer deadline(20000);
    while (!listed("_NET_WORKAREA", None)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    for (int attempt = 0; !listed("_NET_CLIENT_LIST", probe); ++attempt) {
        if (deadline.hasExpired())
            return false;
        if (attempt % 50 == 0) {
            XUnmapWindow(display, probe);
            XMapWindow(display, probe);
        }
        QThread::msleep(10);
    }
    XDestroyWindow(display, probe);
    while (listed("_NET_CLIENT_LIST", probe)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace tessavane::test
