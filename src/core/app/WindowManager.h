#pragma once

#include "MainWindowHandle.h"
#include "SelectedTab.h"
#include "core/common/Published.h"
#include "platform/api/ActivationPolicy.h"

#include <functional>
#include <memory>
#include <optional>

namespace tessavane::platform {
class ActivationPolicySwitch;
class MainQueue;
class RunningApplications;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane {

/// The one keeper of what outlives the main window's views: the screen it shows, the sheet over it, whether it counts
/// as shown, the window itself (weakly), how to open a new one and whether the program is quitting. It is also the
/// window's delegate: closing only hides the window, and the activation policy follows it (a regular application
/// while the window is visible or minimised, or always with "showInDock" on; an accessory otherwise).
/// Main thread only.
class WindowManager {
public:
    /// The sheet shown over the main window.
    enum class ActiveModal {
        about,
        help
    };
    /// A sheet's identity: its position plus one, so that replacing one sheet by the other presents the new one.
    static int identity(ActiveModal modal) { return static_cast<int>(modal) + 1; }

    WindowManager(platform::MainQueue& mainQueue, platform::UserDefaults& defaults,
                  platform::ActivationPolicySwitch& activationPolicy,
                  platform::RunningApplications& runningApplications);

    /// The shared instance, wired to the installed platform.
    static WindowManager& shared();

    /// The screen shown in the main window; Zones at first.
    Published<SelectedTab> selectedTab;
    /// The sheet over the main window; none while no sheet shows.
    Published<std::optional<ActiveModal>> activeModal;
    /// The main window counts as shown; while false, the window shows no screen.
    Published<bool> isMainWindowVisible;
    /// Opens a new main window; set each time the window's content is shown.
    std::function<void()> openWindowAction;
    /// The program is quitting: close requests are granted. Never reset.
    bool isTerminating = false;

    /// Remembers the main window, weakly.
    void setMainWindow(std::weak_ptr<MainWindowHandle> window) { m_mainWindow = std::move(window); }
    /// The remembered window while it still exists.
    std::shared_ptr<MainWindowHandle> mainWindow() const { return m_mainWindow.lock(); }

    /// Shows the main window, on the given screen when one is given; the window comes forward on the next turn.
    void showMainWindow(std::optional<SelectedTab> tab = std::nullopt);
    /// Raises the remembered window (restoring it when minimised), or opens a new one, then activates the program.
    void bringMainWindowToFront();

    /// Applies the rule. Without an argument the window's visibility is the remembered window's, false while there
    /// is none. The policy is set only when it differs from the one in force.
    void updateActivationPolicy(std::optional<bool> windowVisible = std::nullopt);

    /// The policy the rule asks for.
    static platform::ActivationPolicy wantedPolicy(bool showInDock, bool windowVisible);

    /// A close request: granted while terminating; otherwise the window is hidden instead (the sheet goes, Zones is
    /// selected) and the request refused.
    bool windowShouldClose();
    /// The window closes anyway: the same resets without hiding, unless terminating.
    void windowWillClose();
    void windowDidMiniaturize();
    void windowDidDeminiaturize();
    void windowDidBecomeKey();

private:
    void resetForHiddenWindow();
    void markVisible();

    platform::MainQueue& m_mainQueue;
    platform::UserDefaults& m_defaults;
    platform::ActivationPolicySwitch& m_activationPolicy;
    platform::RunningApplications& m_runningApplications;
    std::weak_ptr<MainWindowHandle> m_mainWindow;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessavane
