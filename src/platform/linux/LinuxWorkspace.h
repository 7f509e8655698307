#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/Workspace.h"
#include "platform/linux/x11/OwnWindows.h"

#include <QRect>

#include <map>
#include <memory>
#include <mutex>

namespace tessavane::desktop {

class DesktopEntries;
class LogindSessionWatcher;
class ProcessExitWatcher;
class X11ActiveWindowWatcher;
class X11Connection;
class X11ProcessWindows;
class X11ScreenSaverWatcher;

/// The desktop through Qt's desktop services, the XDG handler associations, the file manager's D-Bus service, the
/// window manager's active window and the screen saver (on a connection to the X server of its own) and logind.
/// Create it on the main thread, after the application object.
class LinuxWorkspace final : public platform::Workspace {
public:
    LinuxWorkspace();
    ~LinuxWorkspace() override;
    LinuxWorkspace(const LinuxWorkspace&) = delete;
    LinuxWorkspace& operator=(const LinuxWorkspace&) = delete;

    /// http, https and file addresses open with the desktop's defaults (which needs the graphical application object);
    /// any other scheme opens in the application that handles it by the XDG rules (XdgSchemeHandlers), launched by
    /// the desktop's launcher with the address. False, with nothing opened, when there is no handler, or no graphical
    /// application for the default schemes.
    bool openUrl(const QUrl& url) override;

    /// Asks the file manager (org.freedesktop.FileManager1 on the session bus) to show the items; without a bus, or
    /// when no file manager answers the call, opens the folder that holds the first item with the desktop's default
    /// (which needs the graphical application object).
    void revealInFileManager(const QStringList& paths) override;

    /// The desktop-file id of the entry at the path (an entry outside the application folders: its file name
    /// without ".desktop"); absent for anything but a shown application entry.
    std::optional<QString> applicationIdentifier(const QString& applicationPath) const override;

    /// The application entry with this desktop-file id, its icon from Icon=; absent when none is installed.
    std::optional<platform::InstalledApplication> installedApplication(const QString& bundleIdentifier) const override;

    /// The localised Name= of the desktop entry at the path (`DesktopEntry::name`); absent for anything but a shown
    /// application entry with a name (an executable file is named by its file name).
    std::optional<QString> applicationName(const QString& applicationPath) const override;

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
    /// Sleep, wake and session switches come from logind, the screens' sleep and wake from the X server's screen
    /// saver coming on and going off; without a system bus, or an X display with the screen-saver extension, the
    /// events that would come from there never do.
    platform::Subscription onSessionEvent(platform::SessionEvent event, std::function<void()> observer) override;
    /// Opens the file with the desktop's default application, a folder in the file manager. False when nothing exists
    /// at the path, without a graphical application, or when the desktop could not open it.
    bool openFile(const QString& path) override;
    /// The path is a desktop entry, or else an executable file. When the entry's application runs already its most
    /// recent window is activated; otherwise the entry is launched by the desktop's own launcher (`gio launch`, which
    /// honours the whole entry) and an executable file is started without arguments, both detached. False when
    /// nothing could be started or activated. Of several running processes of the application, the one this program
    /// last activated is preferred, else the most recently stacked. The Apple platform's screen saver application
    /// starts the X screen saver (`displayFunctions::activateScreenSaver`). Its applications that this desktop has
    /// nothing like (the Apps view, Mission Control, the Screenshot utility, AirDrop) open nothing: false, and the
    /// console says "This desktop does not provide …", as for the functions it lacks.
    bool openApplication(const QString& path) override;
    /// One entry per process (windows without a process identifier together) among the window manager's client
    /// windows whose application has this identifier, the most recently stacked first. Empty off the main thread or
    /// without an X display.
    std::vector<platform::RunningApplication> runningApplications(const QString& bundleIdentifier) const override;
    /// Asks the window manager (`_NET_ACTIVE_WINDOW`) to activate the application's most recent window, de-iconifying
    /// it; with all windows, its other windows first, from the bottom up. When that window lies on another desktop,
    /// that desktop is asked for first (`_NET_CURRENT_DESKTOP`), since a window manager may ignore the activation of
    /// a window elsewhere. False when it has no window.
    bool activate(const platform::RunningApplication& application, bool allWindows) override;
    /// Iconifies every window of the application.
    void hide(const platform::RunningApplication& application) override;
    /// One entry per process owning a client window of the window manager (windows without a process: one per
    /// application), the most recently stacked first, identified as the active window's application is. Regular when
    /// it owns a normal window or a dialog, else accessory; never hidden; launched when its process started (/proc).
    /// Empty off the main thread or without an X display.
    std::vector<platform::RunningApplication> allRunningApplications() const override;
    /// As listed while the program shows a window; otherwise by the entry that runs its executable, else by its
    /// application name and executable, as an accessory.
    platform::RunningApplication thisApplication() const override;
    /// Whether its process is gone or a zombie, or (with a launch date) another process now has its number.
    bool hasTerminated(const platform::RunningApplication& application) const override;
    /// Hiding minimised the application's windows: its minimised windows come back, where they were.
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
    /// process file descriptor; the observers hear of each once, when it ends.
    platform::Subscription
    onApplicationTerminated(std::function<void(const platform::RunningApplication&)> observer) override;
    /// The entry's Icon= from the icon theme, else the largest `_NET_WM_ICON` of its windows, else the theme's
    /// generic application icon.
    platform::ApplicationIconRef applicationIcon(const platform::RunningApplication& application,
                                                 int pixelSize) override;

private:
    bool onMainThread() const;
    QString schemeHandlerPath(const QString& scheme);
    /// As `allRunningApplications`, of the windows of the process alone when one is given (not 0).
    std::vector<platform::RunningApplication> listedApplications(qint64 pid) const;
    std::vector<unsigned long> clientWindowsTopFirst() const;
    std::vector<unsigned long> windowsOf(const platform::RunningApplication& application) const;
    void requestActivation(unsigned long window);
    const platform::RunningApplication&
    preferredInstance(const std::vector<platform::RunningApplication>& running) const;
    void showDesktopOf(unsigned long window);
    void applicationActivated(const std::optional<platform::RunningApplication>& application);
    void sessionEvent(platform::SessionEvent event);

    platform::ObserverList<const std::optional<platform::RunningApplication>&> m_activationObservers;
    std::map<platform::SessionEvent, platform::ObserverList<>> m_sessionObservers;
    platform::ObserverList<const platform::RunningApplication&> m_terminationObservers;
    // Filled as applications are listed or activated, once someone watches for terminations.
    mutable std::unique_ptr<ProcessExitWatcher> m_exitWatcher;
    void watchForExit(const platform::RunningApplication& application) const;
    OwnWindows m_ownWindows;
    std::unique_ptr<X11Connection> m_x11;
    std::unique_ptr<X11ProcessWindows> m_processWindows;
    mutable std::mutex m_backgroundEntriesMutex;
    mutable std::unique_ptr<DesktopEntries> m_backgroundEntries;
    std::unique_ptr<X11ActiveWindowWatcher> m_activeWindow;
    std::unique_ptr<X11ScreenSaverWatcher> m_screenSaver;
    std::unique_ptr<LogindSessionWatcher> m_logind;
    mutable std::mutex m_announcedMutex;
    std::optional<platform::RunningApplication> m_announced;
    // The process this program last asked to activate (main thread).
    std::optional<qint64> m_lastActivatedPid;
};

} // namespace tessavane::desktop
