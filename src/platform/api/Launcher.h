#pragma once

#include "InstalledApplication.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tessavane::platform {

/// The other names one application goes by on this desktop.
struct ApplicationAliases {
    /// Identifiers a running or installed copy of it may carry instead of its own.
    QStringList identifiers;
    /// Names its processes run under here besides those it is known by (or the same in other letter case): they are
    /// the application's only in a process that runs its own executable (`InstalledApplication::program`) or in the
    /// sandbox its package system starts it in (`InstalledApplication::sandbox`).
    QStringList processNames;

    bool operator==(const ApplicationAliases&) const = default;
};

/// Opening addresses, files and applications with the desktop's handlers, and what the desktop knows of the
/// applications installed.
class Launcher {
public:
    virtual ~Launcher() = default;

    /// Opens an address with the desktop's handler for its scheme. False when nothing could open it.
    virtual bool openUrl(const QUrl& url) = 0;

    /// Shows the files selected in a file-manager window; where the desktop cannot select them, opens the folder of
    /// the first instead.
    virtual void revealInFileManager(const QStringList& paths) = 0;

    /// Opens a file with its default application, or a folder in the file manager. False when nothing opened it.
    virtual bool openFile(const QString& path) = 0;

    /// Launches the application installed at the path, or brings it to the front when it runs already. False when
    /// it could not be opened.
    virtual bool openApplication(const QString& path) = 0;

    /// The identifier of the application installed at the path; absent when the path names no application.
    virtual std::optional<QString> applicationIdentifier(const QString& applicationPath) const = 0;

    /// The installed application with this identifier; absent when none is installed.
    virtual std::optional<InstalledApplication> installedApplication(const QString& bundleIdentifier) const = 0;

    /// The name the desktop shows the application at the path under; absent where the desktop names an application
    /// by its file's name (which the caller then derives), or when the path names no application it knows.
    virtual std::optional<QString> applicationName(const QString& applicationPath) const = 0;

    /// The names the application known elsewhere by this identifier ships under here, where they differ from it;
    /// empty when it has no others or no build for this desktop. Callable from any thread.
    virtual ApplicationAliases applicationAliases(const QString& bundleIdentifier) const = 0;
};

} // namespace tessavane::platform
