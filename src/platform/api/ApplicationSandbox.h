#pragma once

#include <QString>

namespace tessavane::platform {

/// The sandbox a package system runs an application in, named as the system names it: where an installed
/// application's entry starts it, and what a running process's sandbox says it runs. Two that are equal are the same
/// application's.
struct ApplicationSandbox {
    enum class System {
        /// The application id is the one of the Flatpak application (`com.visualstudio.code`).
        flatpak,
        /// The application id is the Snap's instance name (`code`).
        snap,
    };
    System system = System::flatpak;
    QString applicationId;

    bool operator==(const ApplicationSandbox&) const = default;
};

} // namespace tessavane::platform
