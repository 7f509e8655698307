#pragma once

#include "core/tour/TourWindowController.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessavane::platform {
class ActivationPolicySwitch;
class Alerts;
class EventMonitors;
class Launcher;
class MainQueue;
class RunningApplications;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane::actions {
struct KeepAwake;
} // namespace tessavane::actions

namespace tessavane {

class WindowManager;

/// What the program does when the desktop tells it about its own life: launching has finished (the onboarding tour on
/// a first launch, then the Accessibility prompt), a later start asks the running copy to reopen, and the program is
/// about to end. Main thread only.
class AppDelegate {
public:
    struct Services {
        platform::MainQueue& mainQueue;
        platform::UserDefaults& defaults;
        platform::ActivationPolicySwitch& activationPolicy;
        platform::Launcher& launcher;
        platform::RunningApplications& runningApplications;
        platform::EventMonitors& eventMonitors;
        platform::Alerts& alerts;
        /// The keep-awake child, which must not outlive the program.
        actions::KeepAwake& keepAwake;
        WindowManager& windowManager;
        /// Makes the tour's window.
        TourWindowControllerFactory tourWindows;
    };

    /// The answer to a request to end the program.
    enum class TerminateReply {
        cancel,
        now
    };

    /// The address of the desktop settings' Accessibility pane that the prompt offers to open.
    static constexpr const char* accessibilitySettingsAddress =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

    explicit AppDelegate(Services services);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    /// The five pages of the onboarding tour, in order, each with a new id.
    static std::vector<TourPage> tourPages();

    /// Launching has finished. A user who has seen the tour gets the activation policy's rule and, 1 s later, the
    /// Accessibility check; anyone else gets the tour, with the program a regular application in front.
    void applicationDidFinishLaunching();
    /// The user reopened the running program. A window already showing comes forward on its own screen; otherwise
    /// the main window shows on Zones. Always handled.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    /// The program is asked to end: the main window may close now, and the end is never refused or deferred.
    TerminateReply applicationShouldTerminate();
    /// The program is about to end.
    void applicationWillTerminate();

    /// The tour has ended, finished or closed: it is remembered, the tour window closes, the activation policy
    /// follows its rule and the Accessibility check comes 0.1 s later. Only the first call counts.
    void tourDidEnd();
    /// Unless the program is trusted for Accessibility now, the prompt is shown after the delay (when it is still
    /// not trusted then).
    void scheduleAccessibilityCheck(double delaySeconds);
    /// Unless trusted by now: the program comes forward and asks the user to grant the permission; "Open Settings"
    /// opens the Accessibility pane.
    void showAccessibilityAlert();
    /// The main window may close, and a keep-awake child that still runs is stopped and forgotten (one that has
    /// ended is left as it is).
    void cleanUpBeforeTermination();

private:
    /// Calls the operation unless this delegate is gone by then.
    std::function<void()> whileAlive(void (AppDelegate::*operation)());

    Services m_services;
    /// The tour's window while the tour shows; none before and after.
    std::unique_ptr<TourWindowController> m_tour;
    // Last: the callbacks handed out hold it weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessavane
