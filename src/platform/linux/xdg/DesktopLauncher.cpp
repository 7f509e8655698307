#include "DesktopLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace tessavane::desktop {
namespace {

bool startDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::homePath());
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

QString DesktopLauncher::launcherPath() {
    return QStringLiteral("/usr/bin/gio");
}

bool DesktopLauncher::launchEntry(const QString& entryPath, const QStringList& files) {
    if (!QDir::isAbsolutePath(entryPath))
        return false;
    QStringList arguments{QStringLiteral("launch"), entryPath};
    for (const QString& file : files) {
        // Absolute, so that a name beginning with "-" is not read as an option of the launcher.
        const bool url = !file.startsWith(QLatin1Char('/')) && !QUrl(file).scheme().isEmpty();
        arguments.append(url ? file : QFileInfo(file).absoluteFilePath());
    }
    return startDetached(launcherPath(), arguments);
}

bool DesktopLauncher::launchExecutable(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return false;
    return startDetached(info.absoluteFilePath(), {});
}

} // namespace tessavane::desktop
