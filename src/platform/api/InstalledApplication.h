#pragma once

#include "ApplicationSandbox.h"

#include <QString>

#include <optional>

namespace tessavane::platform {

/// An application installed on the machine, whether it runs or not.
struct InstalledApplication {
    /// The application's identifier (on Linux the desktop-file id).
    QString bundleIdentifier;
    /// Where it is installed (on Linux the desktop entry's path).
    QString bundlePath;
    /// Its name as the desktop shows it.
    QString name;
    /// The name of its icon in the desktop's icon theme, or an absolute path to a picture; empty when it has none.
    QString iconName;
    /// The program it starts, links resolved; empty when unknown (on Linux the program of the entry's Exec=).
    QString program = {};
    /// Whether `program` only starts other programs (a shell, `env`, a package system's launcher such as `flatpak` or
    /// `snap`): a process that runs it may be anyone's.
    bool programIsLauncher = false;
    /// Whether `program` lies in a folder that many programs share (on Linux /usr/bin, /snap/bin, ~/.local/bin, a
    /// folder of the search path and the like): the other files there are not the application's.
    bool programFolderIsShared = false;
    /// The sandbox a package system starts it in; absent when it starts unsandboxed.
    std::optional<ApplicationSandbox> sandbox = {};

    friend bool operator==(const InstalledApplication&, const InstalledApplication&) = default;
};

} // namespace tessavane::platform
