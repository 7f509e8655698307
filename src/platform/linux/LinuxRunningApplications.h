#pragma once

#include "LinuxConsole.h"
#include "platform/api/ObserverList.h"
#include "platform/api/RunningApplications.h"
#include "platform/linux/x11/HiddenWindows.h"
#include "platform/linux/x11/IconifyCheck.h"
#include "platform/linux/x11/OwnWindows.h"
#include "platform/linux/x11/X11ActiveWindowWatcher.h"

#include <QRect>

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tessavane::desktop {

class DesktopEntries;
class ProcessExitWatcher;
class X11Connection;
class X11ProcessWindows;

/// The running applications as the window manager's clients show them (the active window and the client list, on a
/// connection to the X server of its own), with /proc for their processes and Qt for this program's own windows.
/// Create it on the main thread, after the application object.
class LinuxRunningApplications final : public platform::RunningApplications {
public:
    LinuxRunningApplications();
    ~LinuxRunningApplications() override;
    LinuxRunningApplications(const LinuxRunningApplications&) = delete;
    LinuxRunningApplications& operator=(const LinuxRunningApplications&) = delete;

    /// Calls the observer each time a graphical application becomes active; never without a graphical application.
    platform::Subscription onApplicationDidBecomeActive(std::function<void()> observer) override;
    /// The application of the window manager's active window, asked of the X server now on the main thread (the
    /// last one announced on another thread); none without an active window or an X display.
    std::optional<platform::RunningApplication> frontmostApplication() const override;
    /// The active window's frame in root-window pixels, asked of the X server now; none without a shown active
    /// window or an X display, and off the main thread.
    std::optional<QRect> activeWindowFrame() const;
    /// Calls the observer on the main thread once each time the active window's application changes (another window
    /// of the same application changes nothing); never without an X display.
    platform::Subscription
    onApplicationActivated(std::function<void(const std::optional<platform::RunningApplication>&)> observer) override;
    /// One entry per process (windows without a process identifier together) among the window manager's client
    /// windows whose application has this identifier, the most recently stacked first. Empty off the main thread or
    /// without an X display.
    std::vector<platform::RunningApplication> runningApplications(const QString& bundleIdentifier) const override;
    /// Asks the window manager (`_NET_ACTIVE_WINDOW`) to activate the application's most recent window, de-iconifying
    /// it; with all windows, its other windows first, from the bottom up. When that window lies on another desktop,
    /// that desktop is asked for first (`_NET_CURRENT_DESKTOP`), since a window manager may ignore the activation of
    /// a window elsewhere. False when it has no window.
    bool activate(const platform::RunningApplication& application, bool allWindows) override;
    /// By /proc/PID/exe (which the kernel gives with its links resolved) against the path's file.
    bool runsProgram(const platform::RunningApplication& application, const QString& path) const override;
    /// Iconifies every window of the application, recording them as hidden (`hiddenWindows`); a console line tells
    /// of the windows the window manager leaves shown (`IconifyCheck`).
    void hide(const platform::RunningApplication& application) override;
    /// Records windows that were iconified elsewhere to hide their applications (the hiding functions) as hidden by
    /// this program, as `hide` records its own. Main thread only.
    void recordHidden(const std::vector<unsigned long>& windows);
    /// One entry per process owning a client window of the window manager (windows without a process: one per
    /// application), the most recently stacked first, identified as the active window's application is. Regular when
    /// it owns a normal window or a dialog, else accessory; hidden while this program's hiding keeps it so
    /// (`HiddenWindows::keepHidden`: an application the user minimised is not); launched when its process started
    /// (/proc). Empty off the main thread or without an X display.
    std::vector<platform::RunningApplication> allRunningApplications() const override;
    /// As listed while the program shows a window; otherwise by the entry that runs its executable, else by its
    /// application name and executable, as an accessory.
    platform::RunningApplication thisApplication() const override;
    /// Whether its process is gone or a zombie, or (with a launch date) another process now has its number.
    bool hasTerminated(const platform::RunningApplication& application) const override;
    /// Hiding minimised the application's windows: those of them this program hid (`hiddenWindows`) come back, where
    /// they were, and no longer count as hidden; a window the user minimised stays so. Mapped again where the window
    /// manager unmapped it, else (a window manager that keeps iconified windows mapped) activated.
    void unhide(const platform::RunningApplication& application) override;
    /// Each of its windows is asked to close (`_NET_CLOSE_WINDOW`), as the desktop has no quit request; true when one
    /// request went out. Nothing is asked of a process that has quit, whose id now names another process, or that
    /// runs as another user (its windows are that user's, even when shown on this display).
    bool terminate(const platform::RunningApplication& application) override;
    /// SIGKILL through the checked signals, once its start agrees with the application's launch date; never to
    /// another user's process.
    bool forceTerminate(const platform::RunningApplication& application) override;
    /// This desktop has no such scripting language: always absent.
    std::optional<QString> runAppleScriptInProcess(const QString&) override { return std::nullopt; }
    /// Raises and activates the program's most recently active window that is still shown (`OwnWindows`).
    bool activateThisApplication() override;
    /// The applications owning the windows, in their order, identified as the active window's is, all in one round
    /// trip; none where the window is gone, and all none off the main thread or without an X display.
    std::vector<std::optional<platform::RunningApplication>>
    applicationsOfWindows(const std::vector<unsigned long>& windows) const;
    /// Watches the process of every application listed or activated since the first observer came, through a
    /// process file descriptor; the observers hear of each once, when it ends. Past the descriptors' budget a process
    /// is checked only when the applications are listed or when the window manager's list of clients changes and
    /// none of the windows it showed is there (`ProcessExitWatcher`): nothing runs for it at rest.
    platform::Subscription
    onApplicationTerminated(std::function<void(const platform::RunningApplication&)> observer) override;
    /// The entry's Icon= from the icon theme, else the largest `_NET_WM_ICON` of its windows, else the theme's
    /// generic application icon.
    platform::ApplicationIconRef applicationIcon(const platform::RunningApplication& application,
                                                 int pixelSize) override;
    /// Within a batch, the client windows of every process, the stacking order, each window's owner and whether it is
    /// minimised are read once, when first needed.
    void beginReadingBatch() override;
    void endReadingBatch() override;

    /// Of several running processes of one application, the one this program last activated, else the first (the
    /// most recently stacked). `running` must not be empty.
    const platform::RunningApplication&
    preferredInstance(const std::vector<platform::RunningApplication>& running) const;
    /// The index of desktop entries the applications are identified by. Main thread only.
    DesktopEntries& desktopEntries();
    /// The connection to the X server the applications are read on, which the session's screen saver shares.
    X11Connection& connection() { return *m_x11; }
    /// The windows this program hid (`hide`, `recordHidden`), followed on this connection until each is mapped again
    /// (by anyone) or destroyed. Main thread only.
    const HiddenWindows& hiddenWindows() const { return *m_hiddenWindows; }
    /// Whether the caller runs on the main thread, the only one that may use the X connection and the entries' index.
    static bool onMainThread();

private:
    /// As `allRunningApplications`, of the windows of the process alone when one is given (not 0).
    std::vector<platform::RunningApplication> listedApplications(qint64 pid) const;
    std::vector<unsigned long> clientWindowsTopFirst() const;
    /// The process's client windows, in `_NET_CLIENT_LIST` order.
    std::vector<std::uint32_t> clientsOfProcess(qint64 pid) const;
    std::vector<std::optional<X11ActiveWindowWatcher::WindowOwner>>
    ownersOf(const std::vector<unsigned long>& windows) const;
    std::vector<bool> minimisedOf(const std::vector<unsigned long>& windows) const;
    std::vector<unsigned long> windowsOf(const platform::RunningApplication& application) const;
    /// The application's windows among those stacked (`topFirst`), of the process's clients (`owned`) when it has a
    /// process.
    std::vector<unsigned long> windowsAmong(const platform::RunningApplication& application,
                                            const std::vector<std::uint32_t>& owned,
                                            const std::vector<unsigned long>& topFirst) const;
    void requestActivation(unsigned long window);
    void showDesktopOf(unsigned long window);
    void applicationActivated(const std::optional<platform::RunningApplication>& application);

    platform::ObserverList<const std::optional<platform::RunningApplication>&> m_activationObservers;
    platform::ObserverList<const platform::RunningApplication&> m_terminationObservers;
    // Filled as applications are listed or activated, once someone watches for terminations.
    mutable std::unique_ptr<ProcessExitWatcher> m_exitWatcher;
    void watchForExit(const platform::RunningApplication& application) const;
    OwnWindows m_ownWindows;
    std::unique_ptr<X11Connection> m_x11;
    std::unique_ptr<X11ProcessWindows> m_processWindows;
    std::unique_ptr<X11ActiveWindowWatcher> m_activeWindow;
    std::unique_ptr<HiddenWindows> m_hiddenWindows;
    LinuxConsole m_console;
    std::unique_ptr<IconifyCheck> m_iconified;
    // The window manager's list of clients changed since the last batch of events (main thread).
    bool m_clientListChanged = false;
    platform::Subscription m_clientListEvents;
    platform::Subscription m_clientListBatches;
    mutable std::mutex m_announcedMutex;
    std::optional<platform::RunningApplication> m_announced;
    // The process this program last asked to activate (main thread).
    std::optional<qint64> m_lastActivatedPid;
    // What the readings of one batch share, each read when first needed (main thread).
    struct Batch {
        std::optional<std::unordered_map<qint64, std::vector<std::uint32_t>>> clients;
        std::optional<std::vector<unsigned long>> topFirst;
        std::unordered_map<unsigned long, std::optional<X11ActiveWindowWatcher::WindowOwner>> owners;
        std::unordered_map<unsigned long, bool> minimised;
    };
    int m_batchDepth = 0;
    mutable std::optional<Batch> m_batch;
};

} // namespace tessavane::desktop
