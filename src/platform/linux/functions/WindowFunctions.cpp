#include "WindowFunctions.h"

#include "platform/api/KeyCodes.h"
#include "platform/api/ModifierFlags.h"
#include "platform/linux/x11/EwmhRequests.h"
#include "platform/linux/x11/IconifyCheck.h"
#include "platform/linux/x11/X11Connection.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>

namespace tessavane::desktop::windowFunctions {
namespace {

using platform::SystemFunction;

// Values of the standard, kept here so that this file needs no X headers.
constexpr long kWindowStateRemove = 0;
constexpr long kWindowStateAdd = 1;
// Requests name their source; 2 is a pager or other tool acting for the user, which window managers obey.
constexpr long kWindowRequestSource = 2;
constexpr long kNorthWestGravity = 1;
constexpr long kMoveResizeX = 1L << 8;
constexpr long kMoveResizeY = 1L << 9;
constexpr long kMoveResizeWidth = 1L << 10;
constexpr long kMoveResizeHeight = 1L << 11;
constexpr long kMoveResizeSource = kWindowRequestSource << 12;

// One function's requests to the window manager, and the console lines that say why one cannot be made.
class WindowManagerCall {
public:
    WindowManagerCall(SystemFunctionContext& context, SystemFunction function)
        : m_context(context)
        , m_function(function) {}

    // Whether the window manager can be asked: an X display, a window manager that follows the standard and lists
    // every hint given.
    bool ready(std::initializer_list<const char*> hints) {
        if (!m_context.x11.isOpen()) {
            say(QStringLiteral("There is no X display for %1."));
            return false;
        }
        m_requests.emplace(m_context.x11);
        if (!m_requests->hasWindowManager()) {
            say(QStringLiteral("There is no window manager for %1."));
            return false;
        }
        for (const char* hint : hints) {
            if (!m_requests->supports(hint)) {
                say(QStringLiteral("The window manager does not support ") + QString::fromLatin1(hint) +
                    QStringLiteral(", needed for %1."));
                return false;
            }
        }
        return true;
    }

    // The active window. A desktop or a dock (the backdrop with its icons, a panel) counts as none: it is part of
    // the desktop, not a window to close or move.
    std::optional<unsigned long> activeWindow(bool applicationWindowOnly) {
        std::optional<unsigned long> window = m_requests->activeWindow();
        if (window && applicationWindowOnly) {
            const std::vector<unsigned long> types = m_requests->typesOf(*window);
            if (!types.empty() && (types.front() == m_requests->atom("_NET_WM_WINDOW_TYPE_DESKTOP") ||
                                   types.front() == m_requests->atom("_NET_WM_WINDOW_TYPE_DOCK")))
                window.reset();
        }
        if (!window)
            say(QStringLiteral("There is no active window for %1."));
        return window;
    }

    // The windows of the active window's application, or of every other application.
    struct ApplicationWindows {
        // The windows a user works in (normal ones and dialogs), not the desktop, docks, menus or other parts of the
        // screen.
        std::vector<unsigned long> work;
        // Those and every other client of their processes (a tool palette the window manager iconifies together
        // with its main window, say).
        std::vector<unsigned long> all;
    };
    ApplicationWindows windowsOfApplication(unsigned long active, bool others) {
        const std::optional<long> process = m_requests->processOf(active);
        ApplicationWindows windows;
        std::vector<std::pair<unsigned long, std::optional<long>>> rest;
        std::set<long> processes;
        for (const unsigned long window : m_requests->clients()) {
            // A window that names no process belongs to no known application: another one, unless it is active.
            const std::optional<long> owner = window == active ? process : m_requests->processOf(window);
            const bool sameApplication = window == active || (process && owner && *owner == *process);
            if (sameApplication == others || !isWorkWindow(window)) {
                rest.emplace_back(window, owner);
                continue;
            }
            windows.work.push_back(window);
            windows.all.push_back(window);
            if (owner)
                processes.insert(*owner);
        }
        for (const auto& [window, owner] : rest)
            if (owner && processes.contains(*owner))
                windows.all.push_back(window);
        return windows;
    }

    EwmhRequests& requests() { return *m_requests; }

    // Sends the requests; false, with a console line, when the window they were about went away meanwhile.
    bool finish() {
        if (m_requests->sync())
            return true;
        say(QStringLiteral("The window went away before %1."));
        return false;
    }

    // The line, with the function's name for %1.
    void say(const QString& text) { m_context.console.line(text.arg(platform::systemFunctionName(m_function))); }

    // Tells later of the windows the window manager leaves shown: some never iconify, and say nothing.
    void followIconified(const std::vector<unsigned long>& windows) {
        if (m_context.iconified)
            m_context.iconified->follow(windows, platform::systemFunctionName(m_function));
    }

private:
    bool isWorkWindow(unsigned long window) {
        const auto kind = m_requests->kindOf(window);
        return kind == X11ClientWindows::Kind::normal || kind == X11ClientWindows::Kind::dialog;
    }

    SystemFunctionContext& m_context;
    SystemFunction m_function;
    std::optional<EwmhRequests> m_requests;
};

bool changeMaximization(SystemFunctionContext& context, SystemFunction function, long change) {
    WindowManagerCall call(context, function);
    if (!call.ready({"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}))
        return false;
    const std::optional<unsigned long> window = call.activeWindow(true);
    if (!window)
        return false;
    EwmhRequests& requests = call.requests();
    requests.send(*window, "_NET_WM_STATE",
                  {change, static_cast<long>(requests.atom("_NET_WM_STATE_MAXIMIZED_VERT")),
                   static_cast<long>(requests.atom("_NET_WM_STATE_MAXIMIZED_HORZ")), kWindowRequestSource, 0});
    return call.finish();
}

// Iconifies the active window's application (`others` false) or every other application. Hiding (`hiding`) also
// records the windows as hidden by this program, which a user's minimising does not.
bool iconifyApplications(SystemFunctionContext& context, SystemFunction function, bool others, bool hiding) {
    WindowManagerCall call(context, function);
    if (!call.ready({}))
        return false;
    const std::optional<unsigned long> active = call.activeWindow(false);
    if (!active)
        return false;
    const auto windows = call.windowsOfApplication(*active, others);
    if (hiding && context.hid)
        context.hid(windows.all);
    for (const unsigned long window : windows.work)
        call.requests().iconify(window);
    // A window of another application may close meanwhile; that is no failure of the function.
    call.requests().sync();
    call.followIconified(windows.work);
    return true;
}

bool switchDesktop(SystemFunctionContext& context, SystemFunction function, long step) {
    WindowManagerCall call(context, function);
    if (!call.ready({"_NET_CURRENT_DESKTOP", "_NET_NUMBER_OF_DESKTOPS"}))
        return false;
    EwmhRequests& requests = call.requests();
    const std::optional<long> count = requests.rootCardinal("_NET_NUMBER_OF_DESKTOPS");
    const std::optional<long> current = requests.rootCardinal("_NET_CURRENT_DESKTOP");
    if (!count || *count < 1 || !current) {
        call.say(QStringLiteral("The window manager does not tell the desktops for %1."));
        return false;
    }
    // The first desktop has none before it and the last none after it: there the switch stays where it is.
    const long next = *current + step;
    if (next < 0 || next >= *count)
        return true;
    requests.send(0, "_NET_CURRENT_DESKTOP", {next, 0, 0, 0, 0});
    return call.finish();
}

} // namespace

bool fillWindow(SystemFunctionContext& context) {
    return changeMaximization(context, SystemFunction::fillWindow, kWindowStateAdd);
}

bool restoreWindow(SystemFunctionContext& context) {
    return changeMaximization(context, SystemFunction::restoreWindow, kWindowStateRemove);
}

bool centerWindow(SystemFunctionContext& context) {
    WindowManagerCall call(context, SystemFunction::centerWindow);
    if (!call.ready({"_NET_MOVERESIZE_WINDOW", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "_NET_FRAME_EXTENTS"}))
        return false;
    const std::optional<unsigned long> window = call.activeWindow(true);
    if (!window)
        return false;
    EwmhRequests& requests = call.requests();
    const std::optional<long> desktop = requests.rootCardinal("_NET_CURRENT_DESKTOP");
    const std::optional<QRect> area = desktop ? requests.workArea(*desktop) : std::nullopt;
    if (!area) {
        call.say(QStringLiteral("The window manager does not tell the work area for %1."));
        return false;
    }
    const std::optional<EwmhRequests::Sizes> sizes = requests.sizes(*window);
    if (!sizes) {
        call.say(QStringLiteral("The active window has no frame for %1."));
        return false;
    }
    // With north-west gravity the position is the frame's own top-left corner. The client's size goes along, as
    // some window managers grow a window by its title bar at a request that carries the position alone.
    const int x = std::max(area->x(), area->x() + (area->width() - sizes->frame.width()) / 2);
    const int y = std::max(area->y(), area->y() + (area->height() - sizes->frame.height()) / 2);
    requests.send(
        *window, "_NET_MOVERESIZE_WINDOW",
        {kNorthWestGravity | kMoveResizeX | kMoveResizeY | kMoveResizeWidth | kMoveResizeHeight | kMoveResizeSource, x,
         y, sizes->client.width(), sizes->client.height()});
    return call.finish();
}

bool newWindow(SystemFunctionContext& context) {
    WindowManagerCall call(context, SystemFunction::newWindow);
    if (!call.ready({"_NET_ACTIVE_WINDOW"}) || !call.activeWindow(false))
        return false;
    using platform::EventSourceState;
    namespace Key = platform::KeyCode;
    std::optional<platform::KeyEvent> down = context.keys.makeKeyEvent(EventSourceState::hidSystem, Key::n, true);
    std::optional<platform::KeyEvent> up = context.keys.makeKeyEvent(EventSourceState::hidSystem, Key::n, false);
    if (!down || !up) {
        call.say(QStringLiteral("Control+N cannot be typed on this display for %1."));
        return false;
    }
    down->flags = platform::ModifierFlag::control;
    up->flags = platform::ModifierFlag::control;
    // The keys go where the keyboard's focus is, which the window manager gives the active window.
    context.keys.post(*down);
    context.keys.post(*up);
    return true;
}

bool closeWindow(SystemFunctionContext& context) {
    WindowManagerCall call(context, SystemFunction::closeWindow);
    if (!call.ready({"_NET_CLOSE_WINDOW"}))
        return false;
    const std::optional<unsigned long> window = call.activeWindow(true);
    if (!window)
        return false;
    call.requests().send(*window, "_NET_CLOSE_WINDOW", {0, kWindowRequestSource, 0, 0, 0});
    return call.finish();
}

bool minimizeWindow(SystemFunctionContext& context) {
    WindowManagerCall call(context, SystemFunction::minimizeWindow);
    if (!call.ready({}))
        return false;
    const std::optional<unsigned long> window = call.activeWindow(true);
    if (!window)
        return false;
    call.requests().iconify(*window);
    if (!call.finish())
        return false;
    call.followIconified({*window});
    return true;
}

bool minimizeAllWindows(SystemFunctionContext& context) {
    return iconifyApplications(context, SystemFunction::minimizeAllWindows, false, false);
}

bool hideApplication(SystemFunctionContext& context) {
    return iconifyApplications(context, SystemFunction::hideApplication, false, true);
}

bool hideOtherApplications(SystemFunctionContext& context) {
    return iconifyApplications(context, SystemFunction::hideOtherApplications, true, true);
}

bool revealDesktop(SystemFunctionContext& context) {
    WindowManagerCall call(context, SystemFunction::revealDesktop);
    if (!call.ready({"_NET_SHOWING_DESKTOP"}))
        return false;
    const long showing = call.requests().rootCardinal("_NET_SHOWING_DESKTOP").value_or(0);
    call.requests().send(0, "_NET_SHOWING_DESKTOP", {showing != 0 ? 0 : 1, 0, 0, 0, 0});
    return call.finish();
}

bool previousDesktop(SystemFunctionContext& context) {
    return switchDesktop(context, SystemFunction::previousDesktop, -1);
}

bool nextDesktop(SystemFunctionContext& context) {
    return switchDesktop(context, SystemFunction::nextDesktop, 1);
}

} // namespace tessavane::desktop::windowFunctions
