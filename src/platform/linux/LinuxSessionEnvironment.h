#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tessavane::desktop {

/// What the desktop session around the program allows, read from the environment, and the process-wide state the
/// program starts with.
class LinuxSessionEnvironment {
public:
    /// Whether the session is a Wayland one (XDG_SESSION_TYPE says so, or only a Wayland display is named), where the
    /// pointer cannot be watched through X.
    static bool isWaylandSession();

    /// Why the pointer cannot be watched here (a Wayland session, no X11 display, or one that cannot be opened);
    /// nothing when it can.
    static std::optional<QString> pointerWatchingProblem();

    /// When no X11 display can be opened, the program still runs, on Qt's offscreen platform, unless a platform was
    /// chosen explicitly (QT_QPA_PLATFORM). Call before the application object exists: Qt aborts when its platform
    /// cannot start.
    static void chooseWindowSystem();

    /// Makes the home folder ($HOME, else the account's home folder) the working folder, as for a program started at
    /// login, so that the commands it runs do not depend on where it was started. Says so on the console and
    /// returns false when neither can be entered.
    static bool enterHomeFolder();

    /// Hands every request from outside to end the program to `request`, on the main thread, instead of ending it
    /// at once: SIGTERM, SIGINT, SIGHUP (the terminal or the session hung up), and the end of the application that
    /// Qt announces (the session manager ending the session, or anything calling `QCoreApplication::quit`).
    /// `request` ends the event loop itself (`QCoreApplication::exit`). Call once, after the application object
    /// exists.
    static void forwardTerminationRequests(std::function<void()> request);
};

} // namespace tessavane::desktop
