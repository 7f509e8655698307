#pragma once

#include "SelectedTab.h"
#include "TrayMenu.h"
#include "platform/api/BundleInfo.h"
#include "platform/api/MenuModel.h"
#include "platform/api/Subscription.h"
#include "platform/api/UserDefaults.h"

#include <functional>
#include <memory>

namespace tessavane::platform {
class Console;
class LaunchAtLogin;
class MainQueue;
class SingleInstance;
class TrayIcon;
class Launcher;
class RunningApplications;
} // namespace tessavane::platform

namespace tessavane {

class ActionSetManager;
class AppDelegate;
class SystemHotCornersManager;
class TrayController;
class UpdateManager;
class WindowManager;

/// The application object: made once at start over the shared managers its starter made before it, it registers the
/// default settings, sets a new user up, hands the engine's start to the next turn of the main queue, and owns what
/// the user sees of the program as a whole (the tray icon, the menu bar's commands) and its delegate. Main thread only.
class TessavaneApp {
public:
    /// The platform's services it uses.
    struct Services {
        platform::MainQueue& mainQueue;
        platform::UserDefaults& defaults;
        platform::Launcher& launcher;
        platform::RunningApplications& runningApplications;
        platform::LaunchAtLogin& launchAtLogin;
        platform::Console& console;
        platform::TrayIcon& trayIcon;
        platform::SingleInstance& singleInstance;
        /// The build settings as they stand when asked (the website's address).
        std::function<platform::BundleInfo()> bundleInfo;
    };
    /// The shared instances it works with; all exist before it.
    struct Instances {
        UpdateManager& updateManager;
        ActionSetManager& actionSets;
        SystemHotCornersManager& hotCorners;
        WindowManager& windowManager;
    };
    /// What the application object cannot do by itself.
    struct Hooks {
        /// Starts the trigger engine with the modifier flags held then; run once, on a later turn.
        std::function<void()> startEngine;
        /// Ends the event loop, once the delegate has let the program end and has cleaned up.
        std::function<void()> terminate;
        /// What the tray menu's actions run on.
        actions::ActionContext actions;
    };

    /// Keeps what it is handed; nothing starts before `start`.
    TessavaneApp(Services services, Instances instances, std::unique_ptr<AppDelegate> delegate, Hooks hooks);
    ~TessavaneApp();
    TessavaneApp(const TessavaneApp&) = delete;
    TessavaneApp& operator=(const TessavaneApp&) = delete;

    /// The rest of the start, once, in order: the registered defaults, the first-run set-up (not when the settings were
    /// there but could not be read: the tour and launch at login are then marked done), the engine's start posted
    /// to the main queue; then the tray icon follows "showMenuBarExtra", later starts of the program reach the
    /// delegate, and the delegate hears on a later turn that launching has finished.
    void start();

    /// The six Booleans registered at every start and stored on the first; built once.
    static const platform::UserDefaults::Values& defaultSettings();

    AppDelegate& appDelegate() { return *m_delegate; }
    WindowManager& windowManager() { return m_instances.windowManager; }
    UpdateManager& updateManager() { return m_instances.updateManager; }
    const TrayMenu& trayMenu() const { return m_trayMenu; }

    /// The main window comes forward on the screen.
    void showTab(SelectedTab tab);
    /// The main window comes forward on its current screen with the about sheet over it, whatever sheet was there.
    void showAbout();
    /// The main window comes forward on its current screen with the help sheet over it, whatever sheet was there.
    void showHelp();
    /// Opens the product's web site in the browser; a build without a valid https address opens nothing.
    void openWebsite();
    /// The user's Quit: `terminate()`.
    void quit();
    /// Every way out of the program (Quit, a termination signal, the session's end) comes here: the delegate is
    /// asked, cleans up (`applicationWillTerminate`), then the `terminate` hook ends the event loop. Once: later calls
    /// do nothing.
    void terminate();

    /// The program's own menu bar: "Tessavane" (its about item, then Preferences and Quit), "View" and "Help", each a
    /// submenu of commands.
    platform::MenuModel menuBar();

private:
    void setUpFirstRun();
    /// When launch at login is on and starts another copy of the program, registers the running one instead and
    /// says so on the console.
    void followRunningCopy();
    void handleReopen();
    void finishLaunching();
    /// The command, made to do nothing once this object is gone: a chosen entry runs after its menu has closed.
    std::function<void()> command(void (TessavaneApp::*operation)());
    std::function<void()> tabCommand(SelectedTab tab);
    /// The View menu: the main window's screens that have an entry there, in their order.
    platform::MenuModel viewMenu();

    Services m_services;
    Instances m_instances;
    Hooks m_hooks;
    // Before the members whose commands hold it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<AppDelegate> m_delegate;
    TrayMenu m_trayMenu;
    std::unique_ptr<TrayController> m_tray;
    bool m_terminated = false;
    platform::Subscription m_reopenWatch;
};

} // namespace tessavane
