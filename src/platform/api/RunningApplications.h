#pragma once

#include "ApplicationIcon.h"
#include "RunningApplication.h"
#include "Subscription.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::platform {

/// The applications that run, this program among them: listing, activating, hiding and ending them, and their icons.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    /// Calls the observer on the main thread each time this program becomes the active application.
    virtual Subscription onApplicationDidBecomeActive(std::function<void()> observer) = 0;

    /// The application the user works in now; absent when there is none.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;

    /// Calls the observer on the main thread each time another application comes to the front, with that application.
    virtual Subscription
    onApplicationActivated(std::function<void(const std::optional<RunningApplication>&)> observer) = 0;

    /// The running applications with this identifier, in the desktop's order.
    virtual std::vector<RunningApplication> runningApplications(const QString& bundleIdentifier) const = 0;

    /// Brings the application to the front, with all its windows when asked. False when it could not.
    virtual bool activate(const RunningApplication& application, bool allWindows) = 0;

    /// Whether the application's process runs the program file at the path, links resolved on both sides: how a
    /// program's path, rather than the path where the application is installed, names a running application. False
    /// for a path that names no program file, or where that cannot be read.
    virtual bool runsProgram(const RunningApplication& application, const QString& path) const = 0;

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

    /// Calls the observer on the main thread each time a running application quits, with that application as it was
    /// last listed.
    virtual Subscription onApplicationTerminated(std::function<void(const RunningApplication&)> observer) = 0;

    /// The application's icon drawn at the size in pixels, with its transparency: its own icon, else
    /// the desktop's generic icon of applications. Absent when no image could be drawn. Main thread only.
    virtual ApplicationIconRef applicationIcon(const RunningApplication& application, int pixelSize) = 0;

    /// Between these two calls (which nest) the readings of the desktop share what they read: which windows belong
    /// to which process, their stacking order and whose each window is are read once for the listings, look-ups and
    /// icons of one moment (one opening of a panel, one drawing), and stay as first read until the outermost batch
    /// ends. Main thread only.
    virtual void beginReadingBatch() {}
    virtual void endReadingBatch() {}

    /// A reading batch for as long as it lives.
    class ReadingBatch {
    public:
        explicit ReadingBatch(RunningApplications& applications) : m_applications(applications) {
            m_applications.beginReadingBatch();
        }
        ~ReadingBatch() { m_applications.endReadingBatch(); }
        ReadingBatch(const ReadingBatch&) = delete;
        ReadingBatch& operator=(const ReadingBatch&) = delete;

    private:
        RunningApplications& m_applications;
    };
};

} // namespace tessavane::platform
