#pragma once

#include "ApplicationIcon.h"
#include "InstalledApplication.h"
#include "RunningApplication.h"
#include "Subscription.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::platform {

/// Changes of the machine's and the user session's state.
enum class SessionEvent {
    willSleep,
    didWake,
    screensDidSleep,
    screensDidWake,
    sessionDidResignActive,
    sessionDidBecomeActive
};

/// The desktop around the program: opening addresses, showing files, application activation.
class Workspace {
public:
    virtual ~Workspace() = default;

    /// Opens an address with the desktop's handler for its scheme. False when nothing could open it.
    virtual bool openUrl(const QUrl& url) = 0;

    /// Shows the files selected in a file-manager window; where the desktop cannot select them, opens the folder of
    /// the first instead.
    virtual void revealInFileManager(const QStringList& paths) = 0;

    /// The identifier of the application installed at the path; absent when the path names no application.
    virtual std::optional<QString> applicationIdentifier(const QString& applicationPath) const = 0;

    /// The installed application with this identifier; absent when none is installed.
    virtual std::optional<InstalledApplication> installedApplication(const QString& bundleIdentifier) const = 0;

    /// The name the desktop shows the application at the path under; absent where the desktop names an application
    /// by its file's name (which the caller then derives), or when the path names no application it knows.
    virtual std::optional<QString> applicationName(const QString& applicationPath) const = 0;

    /// Calls the observer on the main thread each time this program becomes the active application.
    virtual Subscription onApplicationDidBecomeActive(std::function<void()> observer) = 0;

    /// The application the user works in now; absent when there is none.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;

    /// Calls the observer on the main thread each time another application comes to the front, with that application.
    virtual Subscription
    onApplicationActivated(std::function<void(const std::optional<RunningApplication>&)> observer) = 0;

    /// Opens a file with its default application, or a folder in the file manager. False when nothing opened it.
    virtual bool openFile(const QString& path) = 0;

    /// Launches the application installed at the path, or brings it to the front when it runs already. False when
    /// it could not be opened.
    virtual bool openApplication(const QString& path) = 0;

    /// The running applications with this identifier, in the desktop's order.
    virtual std::vector<RunningApplication> runningApplications(const QString& bundleIdentifier) const = 0;

    /// Brings the application to the front, with all its windows when asked. False when it could not.
    virtual bool activate(const RunningApplication& application, bool allWindows) = 0;

    /// Every running application, in the desktop's order.
    virtual std::vector<RunningApplication> allRunningApplications() const = 0;

    /// This program as a running application.
    virtual RunningApplication thisApplication() const = 0;

    /// Whether the application has quit since it was listed.
    virtual bool hasTerminated(const RunningApplication& application) const = 0;

    /// Asks the application to quit as its user would (each of its windows asked to close, where the desktop has no
    /// quit request). True when the request went out; the application may still stay, to ask about unsaved work.
    /// Nothing goes out to an application that has quit since it was listed. Callable from any thread.
    virtual bool terminate(const RunningApplication& application) = 0;

    /// Ends the application's process at once. True when it was signalled; false when it has quit since it was
    /// listed or may not be signalled. Callable from any thread.
    virtual bool forceTerminate(const RunningApplication& application) = 0;

    /// Shows the application's hidden windows again.
    virtual void unhide(const RunningApplication& application) = 0;

    /// Compiles and runs a script of the Apple platform's scripting language inside this process, as the Apple
    /// platform does; its result text, or absent when it cannot be compiled or run (always, on a desktop without
    /// that language).
    virtual std::optional<QString> runAppleScriptInProcess(const QString& source) = 0;

    /// Hides the application's windows.
    virtual void hide(const RunningApplication& application) = 0;

    /// Brings this program to the front: its most recently active window that is still shown comes forward and
    /// takes the focus. False when it shows no window.
    virtual bool activateThisApplication() = 0;

    /// Calls the observer on the main thread each time the event happens.
    virtual Subscription onSessionEvent(SessionEvent event, std::function<void()> observer) = 0;

    /// Calls the observer on the main thread each time a running application quits, with that application as it was
    /// last listed.
    virtual Subscription onApplicationTerminated(std::function<void(const RunningApplication&)> observer) = 0;

    /// The application's icon drawn at the size in pixels, with its transparency: its own icon, else
    /// the desktop's generic icon of applications. Absent when no image could be drawn. Main thread only.
    virtual ApplicationIconRef applicationIcon(const RunningApplication& application, int pixelSize) = 0;
};

} // namespace tessavane::platform
