#pragma once

#include "platform/api/LaunchAtLogin.h"

#include <QString>

namespace tessavane::desktop {

/// Starting at login through the XDG autostart rules: an entry `tessavane.desktop` in $XDG_CONFIG_HOME/autostart
/// whose Exec runs the program and whose TryExec names it, so that the desktop skips an entry left behind once the
/// program is gone. The program counts as registered while that file exists and is not switched off: Hidden=true (the
/// XDG way) or X-GNOME-Autostart-enabled=false (GNOME's). An entry switched off is never rewritten at start.
class LinuxLaunchAtLogin final : public platform::LaunchAtLogin {
public:
    /// `program` is the absolute path of the executable the entry starts.
    explicit LinuxLaunchAtLogin(QString program);

    bool isEnabled() const override;
    /// Writes the entry atomically, creating the folder when needed; an entry there before is replaced.
    platform::Result<void> enable() override;
    platform::Result<void> disable() override;
    /// Another copy is the one program of the entry's Exec, by an absolute path of the same file name as this one,
    /// named again in TryExec, that is not this program (links resolved) and is a compiled program, not a script;
    /// or is gone. Nothing for an entry switched off.
    std::optional<QString> otherCopy() const override;
    QString program() const override { return m_program; }

    /// Where the entry lives, read from the environment at each call.
    static QString entryPath();
    /// The entry's text for a program.
    static QByteArray entryText(const QString& program);
    /// The program's path as one argument of an Exec= value, written as the file holds it: quoted, with `"`, `` ` ``,
    /// `$` and `\` escaped inside the quotes and `%` doubled, then with the string escapes of a desktop-entry value.
    static QString execValue(const QString& program);

private:
    QString m_program;
};

} // namespace tessavane::desktop
