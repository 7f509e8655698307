#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tessavane::desktop {

/// Starts applications the way the desktop does, always through an argument vector, never a shell, and with the
/// limit of open files this program was started with (`ChildStart`).
class DesktopLauncher {
public:
    /// The desktop's own launcher, GLib's `gio launch`: it reads the whole entry as the menus and the file manager
    /// do (Path=, Terminal=, the field codes of Exec=, D-Bus activation).
    static QString launcherPath();

    /// Launches the desktop entry at the absolute path with the desktop's launcher ("gio launch <entry> [files]"),
    /// the files (paths or URLs) going to the entry's file field codes; a relative path is taken from the current
    /// folder. Detached, from the home folder; the launcher says on the console when the entry cannot be launched.
    /// False when the path is not absolute or the launcher could not be started.
    static bool launchEntry(const QString& entryPath, const QStringList& files = {});

    /// The desktop's opener of addresses and files, `xdg-open` on the search path; empty when there is none.
    static QString desktopOpenerPath();

    /// Opens the address (a web page, a local file or folder) with the desktop's opener (`xdg-open` on the search
    /// path), detached, from the home folder. False when there is no opener or it could not be started.
    static bool openWithDesktopOpener(const QUrl& url);

    /// Starts the executable file at the path, detached and without arguments. False when it is not an executable
    /// file or could not be started.
    static bool launchExecutable(const QString& path);
};

} // namespace tessavane::desktop
