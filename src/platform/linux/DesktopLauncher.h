#pragma once

#include <QString>
#include <QStringList>

namespace tessavane::desktop {

/// Starts applications the way the desktop does, always through an argument vector, never a shell.
class DesktopLauncher {
public:
    /// Where the desktop's own launcher is usually installed.
    static QString defaultGioPath();

    /// The argument vector of an Exec= value (its string escapes already undone): blanks separate the arguments,
    /// double quotes group them, and inside quotes a backslash keeps a following `"`, `` ` ``, `$` or `\`. Field codes
    /// (%f %F %u %U %i %c %k, the deprecated ones, any other character after %) are removed, an argument made of field
    /// codes alone with them; "%%" is a percent sign. Empty when the value is malformed (an unclosed quote) or names no
    /// program.
    static QStringList execArguments(const QString& exec);

    /// Launches the desktop entry at the absolute path with the launcher at `gioPath` ("gio launch <path>") when it is
    /// executable, otherwise runs the entry's Exec= arguments (`exec`) itself, a bare program name looked up on PATH.
    /// The application starts detached, in the home folder. False when nothing could be started.
    static bool launchEntry(const QString& entryPath, const QString& exec, const QString& gioPath = defaultGioPath());

    /// Starts the executable file at the path, detached and without arguments. False when it is not an executable
    /// file or could not be started.
    static bool launchExecutable(const QString& path);
};

} // namespace tessavane::desktop
