#include "X11ClientWindows.h"

#include "X11ClientMachine.h"
#include "X11ServerPids.h"
#include "X11WindowProperty.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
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

std::vector<unsigned long> X11ClientWindows::listed(Display* display, unsigned long root) {
    return clientWindowsListed(display, root, "_NET_CLIENT_LIST");
}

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

namespace {

// Every type EWMH names, so that the first one known wins even when it is not one of the three told apart.
constexpr std::array<std::pair<const char*, X11ClientWindows::Kind>, 14> kClientWindowKinds = {{
    {"_NET_WM_WINDOW_TYPE_NORMAL", X11ClientWindows::Kind::normal},
    {"_NET_WM_WINDOW_TYPE_DIALOG", X11ClientWindows::Kind::dialog},
    {"_NET_WM_WINDOW_TYPE_UTILITY", X11ClientWindows::Kind::utility},
    {"_NET_WM_WINDOW_TYPE_DESKTOP", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_DOCK", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_TOOLBAR", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_MENU", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_SPLASH", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_POPUP_MENU", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_TOOLTIP", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_NOTIFICATION", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_COMBO", X11ClientWindows::Kind::other},
    {"_NET_WM_WINDOW_TYPE_DND", X11ClientWindows::Kind::other},
}};

// The kind of the first type the window lists that is known; none when it lists none.
std::optional<X11ClientWindows::Kind> knownKind(const std::vector<unsigned long>& types,
                                                const std::vector<unsigned long>& typeAtoms) {
    for (const unsigned long type : types)
        for (std::size_t i = 0; i < kClientWindowKinds.size() && i < typeAtoms.size(); ++i)
            if (typeAtoms[i] == type)
                return kClientWindowKinds[i].second;
    return std::nullopt;
}

} // namespace

std::vector<const char*> X11ClientWindows::typeNames() {
    std::vector<const char*> names;
    names.reserve(kClientWindowKinds.size());
    for (const auto& [name, kind] : kClientWindowKinds)
        names.push_back(name);
    return names;
}

X11ClientWindows::Kind X11ClientWindows::kindOfTypes(const std::vector<unsigned long>& types,
                                                     const std::vector<unsigned long>& typeAtoms, bool transient) {
    return knownKind(types, typeAtoms).value_or(transient ? Kind::dialog : Kind::normal);
}

X11ClientWindows::Kind X11ClientWindows::kindOf(Display* display, unsigned long window) {
    const auto types =
        X11WindowProperty::read(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), 32, XA_ATOM);
    std::vector<unsigned long> typeAtoms;
    for (const char* name : typeNames())
        typeAtoms.push_back(XInternAtom(display, name, False));
    const std::vector<unsigned long> listed =
        types && types->format == 32 ? types->numbers : std::vector<unsigned long>{};
    if (const auto known = knownKind(listed, typeAtoms))
        return *known;
    // Read only for an untyped window: one more round trip.
    Window transientFor = None;
    return XGetTransientForHint(display, window, &transientFor) && transientFor != None ? Kind::dialog : Kind::normal;
}

qint64 X11ClientWindows::pidOf(Display* display, unsigned long window) {
    const auto property =
        X11WindowProperty::read(display, window, XInternAtom(display, "_NET_WM_PID", False), 1, XA_CARDINAL);
    const auto machineProperty = X11WindowProperty::read(display, window, XA_WM_CLIENT_MACHINE, 64, XA_STRING);
    const QByteArray machine = machineProperty ? machineProperty->bytes : QByteArray();
    std::vector<std::vector<std::uint32_t>> pid(1);
    if (property && property->format == 32 && !property->numbers.empty())
        pid.front().push_back(static_cast<std::uint32_t>(property->numbers.front()));
    // Xlib's connection is an XCB one underneath, which asks the server for a window that names no process.
    x11client::addServerPids(XGetXCBConnection(display), {static_cast<std::uint32_t>(window)}, {machine}, pid);
    return x11client::localPid(pid.front(), machine);
}

} // namespace tessavane::desktop
