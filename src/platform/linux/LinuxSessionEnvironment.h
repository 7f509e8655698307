#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tessavane::desktop {

/// What the desktop session around the program allows, read from the environment, and the process-wide state the
/// program starts with.
class LinuxSessionEnvironment {
public:
    /// Opens /dev/null as each standard descriptor (input, output, error) that is closed, as a launcher or a service
    /// manager may start the program: the files it opens next would otherwise take those numbers, and what is written
    /// to standard output or error (the console lines) would land in them. Call first, before anything opens a file.
    static void openClosedStandardDescriptors();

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

    /// Settles where the session bus is before anything asks for it, so that nothing in the program starts a bus of
    /// its own: D-Bus's libraries otherwise "autolaunch" a daemon for a session that names none, which outlives the
    /// program. A DBUS_SESSION_BUS_ADDRESS that is set is kept; without one, the user's bus at
    /// $XDG_RUNTIME_DIR/bus (a socket of this user) is named; without that either, the variable is set to
    /// `kNoSessionBus`, an address every library refuses at once, and what needs the bus fails. The programs the
    /// program starts inherit it, so that they do not start one either. Call before the application object exists
    /// and before any other thread runs.
    static void settleSessionBus();
    /// Whether the session has a bus (`settleSessionBus` found one, or the environment named one).
    static bool hasSessionBus();
    /// The address that stands for "no session bus".
    static constexpr const char* kNoSessionBus = "disabled:";

    /// Makes the home folder ($HOME, else the account's home folder) the working folder, as for a program started at
    /// login, so that the commands it runs do not depend on where it was started. Says so on the console and
    /// returns false when neither can be entered.
    static bool enterHomeFolder();

    /// Raises the soft limit of open files to the hard one (without a hard limit, to the kernel's ceiling for one
    /// process): the switcher's exit watch gives each listed process a descriptor, up to a quarter of the soft limit
    /// (256 under the usual 1 024). The programs started from here keep the soft limit it had (`ChildStart`). Returns
    /// false when the limit stays lower, saying so on the console only when the raise itself was refused, not when the
    /// limits could not be read.
    static bool raiseOpenFileLimit();

    /// Ends the process with `status` once `allowance` has passed, unless it has ended by itself by then: quitting is
    /// never held up by what the libraries wait for as they are torn down (Qt's host-name lookups, which nothing can
    /// cut short, wait for a lookup under way). Call once the event loop has ended.
    static void endTeardownWithin(std::chrono::milliseconds allowance, int status);

    /// Hands every request from outside to end the program to `request`, on the main thread, instead of ending it
    /// at once: SIGTERM, SIGINT, SIGHUP (the terminal or the session hung up), and the end of the application that
    /// Qt announces (the session manager ending the session, or anything calling `QCoreApplication::quit`).
    /// `request` ends the event loop itself (`QCoreApplication::exit`). Call once, after the application object
    /// exists.
    static void forwardTerminationRequests(const std::function<void()>& request);
};

} // namespace tessavane::desktop
