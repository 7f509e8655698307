/*
 * Starts other programs as detached children and reports only whether the start succeeded, not
 * what the program does afterwards. The launch methods check their input, build a list of
 * arguments and hand it to one shared helper, which fills in the child's setup. No state is kept
 * between calls.
 */
#include "DesktopLauncher.h"

#include "platform/linux/proc/ChildStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace tessavane::desktop {
namespace {

bool startDetached(const QString& program, const QStringList& arguments) {
    ChildStart::Setup setup;
    setup.program = QFile::encodeName(program);
    for (const QString& argument : arguments)
        setup.arguments.append(QFile::encodeName(argument));
    setup.folder = QFile::encodeName(QDir::homePath());
    setup.detached = true;
    // The process id is an output that a detached start has no use for; only the 0 that marks
    // success is looked at.
    pid_t unused = -1;
    return ChildStart::start(setup, unused) == 0;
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
        // A URL goes through unchanged, since absoluteFilePath() would put the current folder in
        // front of it.
        arguments.append(url ? file : QFileInfo(file).absoluteFilePath());
    }
    return startDetached(launcherPath(), arguments);
}

QString DesktopLauncher::desktopOpenerPath() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

bool DesktopLauncher::openWithDesktopOpener(const QUrl& url) {
    const QString opener = desktopOpenerPath();
    if (opener.isEmpty() || !url.isValid())
        return false;
    // The encoded form is plain ASCII with percent escapes, so the Latin-1 conversion loses
    // nothing.
    return startDetached(opener, {QString::fromLatin1(url.toEncoded())});
}

bool DesktopLauncher::launchExecutable(const QString& path) {
    const QFileInfo info(path);
    // Folders usually carry the execute permission too, so that test alone would let them through.
    if (!info.isFile() || !info.isExecutable())
        return false;
    return startDetached(info.absoluteFilePath(), {});
}

} // namespace tessavane::desktop
