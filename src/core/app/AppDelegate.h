#pragma once

#include <functional>

namespace tessavane {

class WindowManager;

/// What the program does when the desktop tells it about its own life. So far: a later start of the program asks the
/// running copy to reopen.
class AppDelegate {
public:
    /// The delegate is made before the window manager exists, so it is handed the way to reach it.
    explicit AppDelegate(std::function<WindowManager&()> windowManager) : m_windowManager(std::move(windowManager)) {}

    /// The user reopened the running program. A window already showing comes forward on its own screen; otherwise
    /// the main window shows on Zones. Always handled.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

private:
    std::function<WindowManager&()> m_windowManager;
};

} // namespace tessavane
