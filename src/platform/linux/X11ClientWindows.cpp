#include "X11ClientWindows.h"

#include "X11WindowProperty.h"

#include <algorithm>
#include <array>
#include <utility>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {
namespace {

// A list of windows on the root window; empty when it is not set.
std::vector<unsigned long> clientWindowsListed(Display* display, Window root, const char* name) {
    const auto property =
        X11WindowProperty::read(display, root, XInternAtom(display, name, False), 1L << 16, XA_WINDOW);
    if (!property || property->format != 32)
        return {};
    return property->numbers;
}

} // namespace

std::vector<unsigned long> X11ClientWindows::topFirst(Display* display, unsigned long root) {
    const std::vector<unsigned long> clients = clientWindowsListed(display, root, "_NET_CLIENT_LIST");
    const std::vector<unsigned long> stacking = clientWindowsListed(display, root, "_NET_CLIENT_LIST_STACKING");
    auto contains = [](const std::vector<unsigned long>& windows, unsigned long window) {
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    };
    std::vector<unsigned long> ordered;
    // The stacking list runs bottom to top; a client missing from it counts as newer the later it was listed.
    for (auto window = stacking.rbegin(); window != stacking.rend(); ++window)
        if (contains(clients, *window) && !contains(ordered, *window))
            ordered.push_back(*window);
    for (auto window = clients.rbegin(); window != clients.rend(); ++window)
        if (!contains(ordered, *window))
            ordered.push_back(*window);
    return ordered;
}

X11ClientWindows::Kind X11ClientWindows::kindOf(Display* display, unsigned long window) {
    // Every type EWMH names, so that the first one known wins even when it is not one of the three told apart.
    constexpr std::array<std::pair<const char*, Kind>, 14> kinds = {{
        {"_NET_WM_WINDOW_TYPE_NORMAL", Kind::normal},
        {"_NET_WM_WINDOW_TYPE_DIALOG", Kind::dialog},
        {"_NET_WM_WINDOW_TYPE_UTILITY", Kind::utility},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", Kind::other},
        {"_NET_WM_WINDOW_TYPE_DOCK", Kind::other},
        {"_NET_WM_WINDOW_TYPE_TOOLBAR", Kind::other},
        {"_NET_WM_WINDOW_TYPE_MENU", Kind::other},
        {"_NET_WM_WINDOW_TYPE_SPLASH", Kind::other},
        {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", Kind::other},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", Kind::other},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", Kind::other},
        {"_NET_WM_WINDOW_TYPE_NOTIFICATION", Kind::other},
        {"_NET_WM_WINDOW_TYPE_COMBO", Kind::other},
        {"_NET_WM_WINDOW_TYPE_DND", Kind::other},
    }};
    const auto types =
        X11WindowProperty::read(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), 32, XA_ATOM);
    if (types && types->format == 32) {
        std::array<Atom, kinds.size()> atoms{};
        for (std::size_t i = 0; i < kinds.size(); ++i)
            atoms[i] = XInternAtom(display, kinds[i].first, False);
        for (const unsigned long type : types->numbers)
            for (std::size_t i = 0; i < kinds.size(); ++i)
                if (atoms[i] == type)
                    return kinds[i].second;
    }
    Window transientFor = None;
    return XGetTransientForHint(display, window, &transientFor) && transientFor != None ? Kind::dialog : Kind::normal;
}

qint64 X11ClientWindows::pidOf(Display* display, unsigned long window) {
    const auto property =
        X11WindowProperty::read(display, window, XInternAtom(display, "_NET_WM_PID", False), 1, XA_CARDINAL);
    if (!property || property->format != 32 || property->numbers.empty())
        return 0;
    return static_cast<qint64>(property->numbers.front());
}

} // namespace tessavane::desktop
