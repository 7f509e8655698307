/*
 * Builds one simulated service of each kind, wires them to a shared virtual clock and main queue,
 * and hands them out through the platform interface. Code under test sees the abstract types,
 * while a test holding a `SimPlatform` gets the simulated ones from the same calls and can script
 * them. Work posted to the main queue runs only when the test turns that queue, so a test normally
 * scripts a service, calls the code, then turns the queue and looks at what was recorded.
 */
#pragma once

#include "SimAccessibilityWindows.h"
#include "SimActivationPolicySwitch.h"
#include "SimAlerts.h"
#include "SimBackgroundQueue.h"
#include "SimBlockingSleep.h"
#include "SimClock.h"
#include "SimColorSampler.h"
#include "SimConsole.h"
#include "SimDesktops.h"
#include "SimEventMonitors.h"
#include "SimFileSystem.h"
#include "SimKeyEvents.h"
#include "SimLaunchAtLogin.h"
#include "SimLauncher.h"
#include "SimMainQueue.h"
#include "SimMemoryStatistics.h"
#include "SimNetworkFetch.h"
#include "SimOpenPanels.h"
#include "SimPasteboard.h"
#include "SimPreferenceDomains.h"
#include "SimProcessTable.h"
#include "SimProcesses.h"
#include "SimRunningApplications.h"
#include "SimScreenCapture.h"
#include "SimScreens.h"
#include "SimSession.h"
#include "SimSingleInstance.h"
#include "SimSounds.h"
#include "SimTextRecognition.h"
#include "SimTrayIcon.h"
#include "SimUserDefaults.h"
#include "SimWindows.h"
#include "platform/api/Platform.h"
#include "platform/support/BuildSettings.h"

namespace tessavane::sim {

/// The whole simulated desktop. Tests script it and assert on what was asked of it.
class SimPlatform final : public platform::Platform {
public:
    // Members are built in the order they are declared below, whatever the order of this list.
    // Each service named here takes references to members declared above it, so moving a
    // declaration can hand a constructor an object that does not exist yet. The main queue takes
    // the constructing thread as the main thread, so build the platform on the thread that is to
    // count as main.
    SimPlatform()
        : m_mainQueue(m_clock)
        , m_background(m_mainQueue)
        , m_processes(m_mainQueue)
        , m_pasteboard(m_mainQueue)
        , m_singleInstance(m_mainQueue)
        , m_trayIcon(m_mainQueue, m_console)
        , m_networkFetch(m_background)
        , m_processTable(m_clock)
        , m_blockingSleep(m_clock, m_mainQueue)
        , m_screenCapture(m_mainQueue) {}

    // The overrides return the simulated type instead of the interface, which C++ allows for a
    // reference to a derived class. A test can thus call `mainQueue().advance(1)` without a cast.
    SimMainQueue& mainQueue() override { return m_mainQueue; }
    SimBackgroundQueue& backgroundQueue() override { return m_background; }
    SimClock& clock() override { return m_clock; }
    SimConsole& console() override { return m_console; }
    SimUserDefaults& userDefaults() override { return m_defaults; }
    SimPreferenceDomains& preferenceDomains() override { return m_domains; }
    SimFileSystem& files() override { return m_files; }
    SimLauncher& launcher() override { return m_launcher; }
    SimRunningApplications& runningApplications() override { return m_runningApplications; }
    SimSession& session() override { return m_session; }
    SimScreens& screens() override { return m_screens; }
    SimEventMonitors& eventMonitors() override { return m_eventMonitors; }
    SimSounds& sounds() override { return m_sounds; }
    SimKeyEvents& keyEvents() override { return m_keyEvents; }
    SimProcesses& processes() override { return m_processes; }
    SimPasteboard& pasteboard() override { return m_pasteboard; }
    SimOpenPanels& openPanels() override { return m_openPanels; }
    // Declared ahead of the private members, so it is built before the clock and the queue and
    // destroyed after them. It is given neither.
    SimAlerts m_alerts;
    SimAlerts& alerts() override { return m_alerts; }
    SimNetworkFetch& networkFetch() override { return m_networkFetch; }
    SimLaunchAtLogin& launchAtLogin() override { return m_launchAtLogin; }
    SimActivationPolicySwitch& activationPolicySwitch() override { return m_activationPolicy; }
    SimSingleInstance& singleInstance() override { return m_singleInstance; }
    SimTrayIcon& trayIcon() override { return m_trayIcon; }
    SimWindows& windows() override { return m_windows; }
    SimAccessibilityWindows& accessibilityWindows() override { return m_accessibilityWindows; }
    SimDesktops& desktops() override { return m_desktops; }
    // Shared with `processSignals`, so a signal sent through one is seen by readings made through
    // the other.
    SimProcessTable& processTable() override { return m_processTable; }
    /// The process table answers the signals, as its processes' scripts say.
    SimProcessTable& processSignals() override { return m_processTable; }
    SimMemoryStatistics& memoryStatistics() override { return m_memoryStatistics; }
    SimBlockingSleep& blockingSleep() override { return m_blockingSleep; }
    SimColorSampler& colorSampler() override { return m_colorSampler; }
    SimScreenCapture& screenCapture() override { return m_screenCapture; }
    SimTextRecognition& textRecognition() override { return m_textRecognition; }
    /// This build's, unless the test sets other values.
    platform::BundleInfo bundleInfo() override { return m_bundleInfo; }
    // Replaces this platform's copy only. `bundleInfo` returns by value, so a copy taken earlier
    // keeps the old values.
    void setBundleInfo(platform::BundleInfo info) { m_bundleInfo = std::move(info); }

private:
    // Destroyed in reverse order: the clock and the main queue outlive every service that posts to them.
    SimClock m_clock;
    // Keeps a reference to the clock and moves it as items run. Its mutex also makes the whole
    // platform impossible to copy, which matters because the services hold references to members
    // of this very object.
    SimMainQueue m_mainQueue;
    // Must stay below the main queue, which it is built on, and above the network fetch, which
    // answers through it.
    SimBackgroundQueue m_background;
    // Must stay above the tray icon, which is given a reference to it.
    SimConsole m_console;
    SimUserDefaults m_defaults;
    SimPreferenceDomains m_domains;
    SimFileSystem m_files;
    SimLauncher m_launcher;
    SimRunningApplications m_runningApplications;
    SimSession m_session;
    SimScreens m_screens;
    SimEventMonitors m_eventMonitors;
    SimSounds m_sounds;
    SimKeyEvents m_keyEvents;
    SimProcesses m_processes;
    SimPasteboard m_pasteboard;
    SimOpenPanels m_openPanels;
    SimLaunchAtLogin m_launchAtLogin;
    SimActivationPolicySwitch m_activationPolicy;
    SimSingleInstance m_singleInstance;
    SimTrayIcon m_trayIcon;
    SimNetworkFetch m_networkFetch;
    SimWindows m_windows;
    // Works on the same `m_windows` that `windows()` hands out, so the two must stay in this
    // order.
    SimAccessibilityWindows m_accessibilityWindows{m_windows};
    SimDesktops m_desktops;
    // Given the clock but not the queue: scheduled process ends take effect when the table is next
    // asked, not through a posted task.
    SimProcessTable m_processTable;
    SimMemoryStatistics m_memoryStatistics;
    // Given both the clock and the main queue, unlike the process table.
    SimBlockingSleep m_blockingSleep;
    SimColorSampler m_colorSampler{m_mainQueue};
    SimScreenCapture m_screenCapture;
    SimTextRecognition m_textRecognition;
    // Read once, when the platform is built.
    platform::BundleInfo m_bundleInfo = platform::builtBundleInfo();
};

} // namespace tessavane::sim
