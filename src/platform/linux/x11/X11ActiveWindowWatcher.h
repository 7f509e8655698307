#pragma once

#include "X11ClientWindows.h"
#include "XcbLazyConnection.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/Subscription.h"
#include "platform/linux/xdg/DesktopEntries.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::desktop {

class X11Connection;

/// Follows the window manager's active window (`_NET_ACTIVE_WINDOW` on the root window) and tells which application
/// it belongs to. An application is found by `_GTK_APPLICATION_ID`, then `_KDE_NET_WM_DESKTOP_FILE`, then WM_CLASS
/// against the desktop entries' StartupWMClass or ids (letter case ignored), then the program of `/proc/PID/exe`
/// against the entries' Exec; with no entry it is named by the WM_CLASS class and located at `/proc/PID/exe`. It also
/// tells where the active window is. Main thread only.
class X11ActiveWindowWatcher {
public:
    using Observer = std::function<void(const std::optional<platform::RunningApplication>&)>;

    /// Watches the connection's root window and calls `onChange` each time the active window's application changes
    /// (not when another window of the same application becomes active). The connection must outlive the watcher;
    /// when it is closed nothing is ever active.
    X11ActiveWindowWatcher(X11Connection& connection, Observer onChange);
    ~X11ActiveWindowWatcher();
    X11ActiveWindowWatcher(const X11ActiveWindowWatcher&) = delete;
    X11ActiveWindowWatcher& operator=(const X11ActiveWindowWatcher&) = delete;

    /// The active window's application, asked of the X server now; none without an active window.
    std::optional<platform::RunningApplication> activeApplication();

    /// The active window's frame, its decorations included, in root-window pixels; none without an active window or
    /// when it is not shown.
    std::optional<QRect> activeWindowFrame();

    /// The application a window belongs to; none when the window does not exist.
    std::optional<platform::RunningApplication> applicationOfWindow(unsigned long window);
    /// A window's application and what kind of window it is.
    struct WindowOwner {
        platform::RunningApplication application;
        X11ClientWindows::Kind kind = X11ClientWindows::Kind::normal;
    };
    /// The owners of many windows, in their order (none for a window that does not exist), with one round trip to
    /// the X server for all of them.
    std::vector<std::optional<WindowOwner>> ownersOfWindows(const std::vector<unsigned long>& windows);

    /// The index of desktop entries the applications are identified by.
    DesktopEntries& desktopEntries() { return m_entries; }

private:
    // What a window says about its application.
    struct WindowIdentity {
        qint64 pid = 0;
        QString gtkId;
        QString kdeFile;
        QStringList windowClass;
    };
    platform::RunningApplication applicationOf(const WindowIdentity& identity);
    void activeWindowChanged();
    unsigned long activeWindow();
    unsigned long atom(const char* name);

    X11Connection& m_connection;
    Observer m_onChange;
    DesktopEntries m_entries;
    // The identifying properties go out together on a connection of their own, as Xlib reads one at a time.
    XcbLazyConnection m_identities;
    std::optional<platform::RunningApplication> m_announced;
    platform::Subscription m_listening;
};

} // namespace tessavane::desktop
