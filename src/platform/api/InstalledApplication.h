#pragma once

#include <QString>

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

    friend bool operator==(const InstalledApplication&, const InstalledApplication&) = default;
};

} // namespace tessavane::platform
