#pragma once

#include <QString>
#include <QStringList>

namespace tessavane::desktop {

/// The XDG base directories, read from the environment on every call (relative settings are ignored, as the XDG
/// rules require).
class XdgDirectories {
public:
    /// $XDG_CONFIG_HOME when absolute, else $HOME/.config.
    static QString configHome();

    /// $XDG_DATA_HOME when absolute, else $HOME/.local/share.
    static QString dataHome();

    /// The absolute entries of $XDG_CONFIG_DIRS, else /etc/xdg.
    static QStringList configDirs();

    /// The absolute entries of $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
    static QStringList dataDirs();
};

} // namespace tessavane::desktop
