#pragma once

#include <QString>

#include <optional>

namespace tessavane::desktop {

/// What the desktop session around the program allows, read from the environment before the application object
/// exists.
class LinuxSessionEnvironment {
public:
    /// Why the pointer cannot be watched here (no X11 display, or a Wayland session); nothing when it can.
    static std::optional<QString> pointerWatchingProblem();

    /// Without any display the program still runs, on Qt's offscreen platform, unless one was chosen explicitly.
    static void chooseWindowSystem();

    /// Ends the event loop cleanly on SIGTERM and SIGINT. Call once, after the application object exists.
    static void quitOnTerminationSignals();
};

} // namespace tessavane::desktop
