#pragma once

#include <utility>
#include <vector>

// Xlib's macros clash with other headers, so include this one last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::test {

/// Every window below the root, with its parent, as the server has them now. A window that vanishes during the walk
/// is skipped (with an error handler that ignores the failed request).
inline std::vector<std::pair<Window, Window>> windowTree(Display* display) {
    std::vector<std::pair<Window, Window>> found;
    std::vector<Window> pending{XDefaultRootWindow(display)};
    while (!pending.empty()) {
        const Window parent = pending.back();
        pending.pop_back();
        Window root = None;
        Window parentOfParent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
            continue;
        for (unsigned int index = 0; index < count; ++index) {
            found.emplace_back(children[index], parent);
            pending.push_back(children[index]);
        }
        if (children)
            XFree(children);
    }
    return found;
}

/// The process that says it owns the window (_NET_WM_PID); 0 when it says none.
inline long windowPid(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<const unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

/// A program's icon docked in the tray: the first window that `owned` takes for the program's, shown, inside a
/// window that is neither the root nor the program's (the tray's socket). None while there is none. Without a
/// reparenting window manager only docked windows sit below another client's window.
template <class Owned> Window dockedWindow(Display* display, Owned owned) {
    XSync(display, False);
    for (const auto& [window, parent] : windowTree(display)) {
        if (parent == XDefaultRootWindow(display) || !owned(window) || owned(parent))
            continue;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    return None;
}

} // namespace tessavane::test
