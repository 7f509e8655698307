/*
 * Starts applications and executables as detached processes from an argument vector. A desktop
 * entry goes to the gio tool when that is an executable file; otherwise its Exec text is split by
 * a character scanner and the resolved program is run directly. Both routes, and the launch of a
 * plain executable, end in one helper that sets the child's working directory and standard input.
 */
#include "DesktopLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

QString DesktopLauncher::defaultGioPath() {
    return QStringLiteral("/usr/bin/gio");
}

// Scans once, character by character: `"my app" --x %U` gives `my app` and `--x`, because the last
// argument held a field code and no text.
QStringList DesktopLauncher::execArguments(const QString& exec) {
    QStringList arguments;
    QString current;
    // Kept apart from `current` being empty, so that `""` still yields an empty argument while a
    // run of blanks yields none.
    bool inArgument = false;
    bool hadFieldCode = false;
    bool quoted = false;
    auto finish = [&] {
        // An argument that only held field codes stands for values there are none of.
        if (inArgument && !(hadFieldCode && current.isEmpty()))
            arguments.append(current);
        current.clear();
        inArgument = false;
        hadFieldCode = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
        // Comes before the quote handling, so codes are removed inside quotes too; a percent sign
        // at the very end stays as text.
        if (c == QLatin1Char('%') && !next.isNull()) {
            inArgument = true;
            ++i;
            if (next == QLatin1Char('%'))
                current += next;
            else
                hadFieldCode = true;
            continue;
        }
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else if (c == QLatin1Char('\\') && QStringLiteral("\"`$\\").contains(next) && !next.isNull())
                current += exec[++i];
            else
                current += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            finish();
        } else {
            inArgument = true;
            if (c == QLatin1Char('"'))
                quoted = true;
            else
                current += c;
        }
    }
    if (quoted)
        return {};
    finish();
    if (!arguments.isEmpty() && arguments.first().isEmpty())
        return {};
    return arguments;
}

bool DesktopLauncher::launchEntry(const QString& entryPath, const QString& exec, const QString& gioPath) {
    if (!QDir::isAbsolutePath(entryPath))
        return false;
    const QFileInfo gio(gioPath);
    // Once gio is chosen its result is final: `exec` is not tried if it fails to start.
    if (!gioPath.isEmpty() && gio.isFile() && gio.isExecutable())
        return startDetached(gioPath, {QStringLiteral("launch"), entryPath});
    QStringList arguments = execArguments(exec);
    if (arguments.isEmpty())
        return false;
    QString program = arguments.takeFirst();
    // A relative path with a slash is refused, since the child starts in the home folder and not
    // in this process's.
    if (!program.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(program);
    else if (!QDir::isAbsolutePath(program))
        return false;
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    return startDetached(program, arguments);
}

bool DesktopLauncher::launchExecutable(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return false;
    // Made absolute because the checks above resolve a relative path against this process's
    // folder, which the child does not share.
    return startDetached(info.absoluteFilePath(), {});
}

} // namespace tessavane::desktop
