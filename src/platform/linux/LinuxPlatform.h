#pragma once

#include "LinuxAccessibilityWindows.h"
#include "LinuxActivationPolicySwitch.h"
#include "LinuxAlerts.h"
#include "LinuxBackgroundQueue.h"
#include "LinuxBlockingSleep.h"
#include "LinuxClock.h"
#include "LinuxColorSampler.h"
#include "LinuxConsole.h"
#include "LinuxDesktops.h"
#include "LinuxEventMonitors.h"
#include "LinuxFileSystem.h"
#include "LinuxKeyEvents.h"
#include "LinuxLaunchAtLogin.h"
#include "LinuxLauncher.h"
#include "LinuxMainQueue.h"
#include "LinuxMemoryStatistics.h"
#include "LinuxNetworkFetch.h"
#include "LinuxOpenPanels.h"
#include "LinuxPasteboard.h"
#include "LinuxPreferenceDomains.h"
#include "LinuxProcessSignals.h"
#include "LinuxProcessTable.h"
#include "LinuxProcesses.h"
#include "LinuxRunningApplications.h"
#include "LinuxScreenCapture.h"
#include "LinuxScreens.h"
#include "LinuxSession.h"
#include "LinuxSingleInstance.h"
#include "LinuxSounds.h"
#include "LinuxTextRecognition.h"
#include "LinuxTrayIcon.h"
#include "LinuxUserDefaults.h"
#include "LinuxWindows.h"
#include "platform/api/Platform.h"
#include "platform/support/BuildSettings.h"

#include <memory>

namespace tessavane::desktop {

/// The real Linux desktop. The application object (QCoreApplication, or QGuiApplication for the launcher's
/// graphical services) must exist before the platform is created, on the main thread, and outlive it; without one
/// the program stops with a fatal error.
class LinuxPlatform final : public platform::Platform {
public:
    /// `singleInstance`: the claim made before the application object existed (it starts listening now); without
    /// one, an unclaimed one on the user's runtime folder.
    explicit LinuxPlatform(std::unique_ptr<LinuxSingleInstance> singleInstance = nullptr);

    /// The application object's event loop.
    LinuxMainQueue& mainQueue() override { return m_mainQueue; }
    /// A thread pool of the platform's own.
    LinuxBackgroundQueue& backgroundQueue() override { return m_backgroundQueue; }
    /// The system clocks.
    LinuxClock& clock() override { return m_clock; }
    /// Standard error.
    LinuxConsole& console() override { return m_console; }
    /// The defaults file in the XDG configuration folder.
    LinuxUserDefaults& userDefaults() override { return m_userDefaults; }
    /// Other programs' domains, which Linux does not have.
    LinuxPreferenceDomains& preferenceDomains() override { return m_preferenceDomains; }
    /// Local files and XDG locations.
    LinuxFileSystem& files() override { return m_files; }
    /// The desktop's handlers and file manager; the desktop entries.
    LinuxLauncher& launcher() override { return m_launcher; }
    /// The window manager's clients and their processes, on an X connection of their own.
    LinuxRunningApplications& runningApplications() override { return m_runningApplications; }
    /// logind and the X server's screen saver.
    LinuxSession& session() override { return m_session; }
    /// Qt's displays; the main one holds the active window.
    LinuxScreens& screens() override { return m_screens; }
    /// Input watching.
    LinuxEventMonitors& eventMonitors() override { return m_eventMonitors; }
    /// Named sounds.
    LinuxSounds& sounds() override { return m_sounds; }
    /// Synthetic keys.
    LinuxKeyEvents& keyEvents() override { return m_keyEvents; }
    /// Child processes.
    LinuxProcesses& processes() override { return m_processes; }
    /// The clipboard.
    LinuxPasteboard& pasteboard() override { return m_pasteboard; }
    /// Qt dialogs.
    LinuxOpenPanels& openPanels() override { return m_openPanels; }
    LinuxAlerts m_alerts;
    LinuxAlerts& alerts() override { return m_alerts; }
    /// HTTP through Qt Network.
    LinuxNetworkFetch& networkFetch() override { return m_networkFetch; }
    /// An XDG autostart entry for the running program.
    LinuxLaunchAtLogin& launchAtLogin() override { return m_launchAtLogin; }
    /// Kept only: the desktop has no Dock.
    LinuxActivationPolicySwitch& activationPolicySwitch() override { return m_activationPolicy; }
    /// A lock file and a local socket in the runtime folder.
    LinuxSingleInstance& singleInstance() override { return *m_singleInstance; }
    /// A `QSystemTrayIcon`.
    LinuxTrayIcon& trayIcon() override { return m_trayIcon; }
    /// The window manager's clients, on an X connection of their own.
    LinuxWindows& windows() override { return m_windows; }
    /// The window manager's clients as elements, on an X connection of their own.
    LinuxAccessibilityWindows& accessibilityWindows() override { return m_accessibilityWindows; }
    /// The window manager's desktops, on an XCB connection of their own.
    LinuxDesktops& desktops() override { return m_desktops; }
    /// /proc.
    LinuxProcessTable& processTable() override { return m_processTable; }
    /// Process file descriptors.
    LinuxProcessSignals& processSignals() override { return m_processSignals; }
    /// /proc/meminfo.
    LinuxMemoryStatistics& memoryStatistics() override { return m_memoryStatistics; }
    /// The calling thread's sleep.
    LinuxBlockingSleep& blockingSleep() override { return m_blockingSleep; }
    /// The frozen-screen sampler; colour spaces are not managed.
    LinuxColorSampler& colorSampler() override { return m_colorSampler; }
    /// The program's own region selection.
    LinuxScreenCapture& screenCapture() override { return m_screenCapture; }
    /// Tesseract.
    LinuxTextRecognition& textRecognition() override { return m_textRecognition; }
    /// The values compiled in (`builtBundleInfo`).
    platform::BundleInfo bundleInfo() override { return platform::builtBundleInfo(); }

private:
    // Destroyed in reverse order: the clock and the main queue outlive every service that posts to them.
    LinuxConsole m_console;
    LinuxClock m_clock;
    LinuxMainQueue m_mainQueue;
    LinuxBackgroundQueue m_backgroundQueue;
    LinuxUserDefaults m_userDefaults;
    LinuxPreferenceDomains m_preferenceDomains{m_mainQueue};
    LinuxFileSystem m_files;
    LinuxRunningApplications m_runningApplications;
    LinuxLauncher m_launcher{m_runningApplications};
    // The screen saver is watched on the running applications' connection.
    LinuxSession m_session{m_runningApplications.connection()};
    LinuxScreens m_screens;
    LinuxEventMonitors m_eventMonitors;
    LinuxSounds m_sounds;
    LinuxKeyEvents m_keyEvents;
    LinuxProcesses m_processes;
    LinuxPasteboard m_pasteboard{m_mainQueue, m_backgroundQueue};
    LinuxOpenPanels m_openPanels;
    LinuxLaunchAtLogin m_launchAtLogin;
    LinuxActivationPolicySwitch m_activationPolicy;
    std::unique_ptr<LinuxSingleInstance> m_singleInstance;
    LinuxTrayIcon m_trayIcon;
    LinuxNetworkFetch m_networkFetch{m_backgroundQueue};
    LinuxWindows m_windows;
    LinuxAccessibilityWindows m_accessibilityWindows{m_eventMonitors};
    LinuxDesktops m_desktops;
    LinuxProcessTable m_processTable;
    LinuxProcessSignals m_processSignals;
    LinuxMemoryStatistics m_memoryStatistics;
    LinuxBlockingSleep m_blockingSleep;
    LinuxColorSampler m_colorSampler;
    LinuxScreenCapture m_screenCapture{m_mainQueue};
    LinuxTextRecognition m_textRecognition;
    // Last, so that it goes before the queue and the session it joins.
    platform::Subscription m_wakeRecheck;
};

} // namespace tessavane::desktop
