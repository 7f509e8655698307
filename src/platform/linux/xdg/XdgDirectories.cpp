/*
 * Finds the XDG base folders, each from its environment variable through one helper for single
 * paths and one for lists, which clean the paths and fall back to fixed defaults.
 */
#include "XdgDirectories.h"

#include <QDir>

namespace tessavane::desktop {

namespace {

QString absoluteOr(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

// The fallback replaces the list as a whole, and only when no entry is left: "share::/opt/x/"
// gives just "/opt/x", while "share" alone gives the fallback.
QStringList absoluteListOr(const char* variable, const QStringList& fallback) {
    QStringList folders;
    for (const QString& entry : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(entry))
            folders.append(QDir::cleanPath(entry));
    return folders.isEmpty() ? fallback : folders;
}

} // namespace

QString XdgDirectories::configHome() {
    return absoluteOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
}

QString XdgDirectories::dataHome() {
    return absoluteOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
}

QStringList XdgDirectories::configDirs() {
    return absoluteListOr("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
}

QStringList XdgDirectories::dataDirs() {
    return absoluteListOr("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
}

} // namespace tessavane::desktop
