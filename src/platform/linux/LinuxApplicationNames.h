#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tessavane::desktop {

/// How one application known by its reference identifier ships on Linux.
struct LinuxApplicationNames {
    /// The identifier the application is known by elsewhere (the cleaner's rows, stored settings).
    QString referenceIdentifier;
    /// Its desktop-entry ids and its Flatpak and Snap application ids (a Snap's entry id is "snap_app").
    QStringList desktopEntries;
    /// The class names (`WM_CLASS`) its windows carry, for a build that installs no entry.
    QStringList windowClasses;
    /// The names its processes run under here where they differ from its names elsewhere, or are plain words that
    /// other programs may use too ("code"); the cleaner takes a process under one of them for the application's
    /// only when it runs the application's own executable.
    QStringList processNames;
};

/// Every application the cleaner knows, with its Linux names; one with no Linux build has none.
const std::vector<LinuxApplicationNames>& linuxApplicationNames();

/// The Linux names of the application with this reference identifier (letter case ignored); null when it is not one
/// of them.
const LinuxApplicationNames* linuxNamesOf(const QString& referenceIdentifier);

} // namespace tessavane::desktop
