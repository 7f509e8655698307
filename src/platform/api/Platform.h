#pragma once

#include "AccessibilityWindows.h"
#include "ActivationPolicySwitch.h"
#include "Alerts.h"
#include "BackgroundQueue.h"
#include "BlockingSleep.h"
#include "BundleInfo.h"
#include "Clock.h"
#include "ColorSampler.h"
#include "Console.h"
#include "Desktops.h"
#include "EventMonitors.h"
#include "FileSystem.h"
#include "KeyEvents.h"
#include "LaunchAtLogin.h"
#include "Launcher.h"
#include "MainQueue.h"
#include "MemoryStatistics.h"
#include "NetworkFetch.h"
#include "OpenPanels.h"
#include "Pasteboard.h"
#include "PreferenceDomains.h"
#include "ProcessSignals.h"
#include "ProcessTable.h"
#include "Processes.h"
#include "RunningApplications.h"
#include "ScreenCapture.h"
#include "Screens.h"
#include "Session.h"
#include "SingleInstance.h"
#include "Sounds.h"
#include "TextRecognition.h"
#include "TrayIcon.h"
#include "UserDefaults.h"
#include "Windows.h"

namespace tessavane::platform {

/// Every service of the operating system that the program uses, from one backend.
class Platform {
public:
    virtual ~Platform() = default;

    virtual MainQueue& mainQueue() = 0;
    virtual BackgroundQueue& backgroundQueue() = 0;
    virtual Clock& clock() = 0;
    virtual Console& console() = 0;
    virtual UserDefaults& userDefaults() = 0;
    virtual PreferenceDomains& preferenceDomains() = 0;
    virtual FileSystem& files() = 0;
    /// Opening addresses, files and applications; the installed applications.
    virtual Launcher& launcher() = 0;
    /// The running applications, this program among them.
    virtual RunningApplications& runningApplications() = 0;
    /// Sleep, wake and session switches.
    virtual Session& session() = 0;
    virtual Screens& screens() = 0;
    virtual EventMonitors& eventMonitors() = 0;
    virtual Sounds& sounds() = 0;
    virtual KeyEvents& keyEvents() = 0;
    virtual Processes& processes() = 0;
    virtual Pasteboard& pasteboard() = 0;
    virtual OpenPanels& openPanels() = 0;
    virtual Alerts& alerts() = 0;
    virtual NetworkFetch& networkFetch() = 0;
    virtual LaunchAtLogin& launchAtLogin() = 0;
    virtual ActivationPolicySwitch& activationPolicySwitch() = 0;
    virtual SingleInstance& singleInstance() = 0;
    virtual TrayIcon& trayIcon() = 0;
    /// The desktop's window list.
    virtual Windows& windows() = 0;
    /// Other applications' windows through the accessibility interface.
    virtual AccessibilityWindows& accessibilityWindows() = 0;
    /// The desktops (spaces) and the windows on them.
    virtual Desktops& desktops() = 0;
    /// Every process of the system: its status, paths, arguments and usage.
    virtual ProcessTable& processTable() = 0;
    /// Signals to processes, checked against their identity.
    virtual ProcessSignals& processSignals() = 0;
    /// System-wide memory figures.
    virtual MemoryStatistics& memoryStatistics() = 0;
    /// Waiting inside background work.
    virtual BlockingSleep& blockingSleep() = 0;
    /// Picking a colour from the screen; colour-space conversions.
    virtual ColorSampler& colorSampler() = 0;
    /// Region selection and the permission to capture the screens.
    virtual ScreenCapture& screenCapture() = 0;
    /// Reading text in images.
    virtual TextRecognition& textRecognition() = 0;
    /// The version, build and addresses this copy of the program was built with.
    virtual BundleInfo bundleInfo() = 0;
};

} // namespace tessavane::platform
