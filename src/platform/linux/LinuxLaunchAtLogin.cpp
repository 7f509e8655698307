#include "LinuxLaunchAtLogin.h"

#include "platform/linux/xdg/DesktopEntries.h"
#include "platform/linux/xdg/XdgDirectories.h"
#include "platform/support/LocalFiles.h"

#include <QFile>
#include <QFileInfo>

namespace tessavane::desktop {

using platform::Result;

namespace {

// A text as a desktop-entry string value holds it: backslash, newline, tab and carriage return escaped.
QString stringValue(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Whether the entry's values switch it off: Hidden=true (the XDG way) or X-GNOME-Autostart-enabled=false (how GNOME's
// startup tools do it), with the spellings of a Boolean the desktops' own reader takes.
bool switchedOff(const QHash<QString, QString>& values) {
    const QString hidden = values.value(QStringLiteral("Hidden"));
    const auto enabled = values.constFind(QStringLiteral("X-GNOME-Autostart-enabled"));
    return hidden == QLatin1String("true") || hidden == QLatin1String("1") ||
           (enabled != values.constEnd() && (*enabled == QLatin1String("false") || *enabled == QLatin1String("0")));
}

// Whether the file is a compiled program (an ELF file), as every copy of this program is, rather than a script that
// happens to bear its name.
bool isCompiledProgram(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("\x7f"
                                                                               "ELF");
}

} // namespace

LinuxLaunchAtLogin::LinuxLaunchAtLogin(QString program) : m_program(std::move(program)) {}

QString LinuxLaunchAtLogin::entryPath() {
    return XdgDirectories::configHome() + QStringLiteral("/autostart/tessavane.desktop");
}

QString LinuxLaunchAtLogin::execValue(const QString& program) {
    // Quoting first: the reader undoes the string escapes before it splits the arguments.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else if (QStringLiteral("\"`$\\").contains(c))
            quoted += QLatin1Char('\\') + c;
        else
            quoted += c;
    }
    quoted += QLatin1Char('"');
    return stringValue(quoted);
}

QByteArray LinuxLaunchAtLogin::entryText(const QString& program) {
    // TryExec: once the program is gone (the package removed, the build folder deleted) the desktop skips the entry
    // that is left in the user's folder instead of failing to start it at every login.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Tessavane\nExec=%1\nTryExec=%2\n")
        .arg(execValue(program), stringValue(program))
        .toUtf8();
}

bool LinuxLaunchAtLogin::isEnabled() const {
    const QString path = entryPath();
    if (!QFileInfo(path).isFile())
        return false;
    const Result<QByteArray> bytes = platform::LocalFiles::readAll(path);
    // An entry that cannot be read still starts nothing the desktop could not read either; it counts as present.
    return !bytes.ok() || !switchedOff(DesktopEntries::mainGroupValues(bytes.value()));
}

std::optional<QString> LinuxLaunchAtLogin::otherCopy() const {
    const Result<QByteArray> bytes = platform::LocalFiles::readAll(entryPath());
    if (!bytes.ok())
        return std::nullopt;
    const QHash<QString, QString> values = DesktopEntries::mainGroupValues(bytes.value());
    // An entry the user switched off stays as they left it.
    if (switchedOff(values))
        return std::nullopt;
    // Only an entry as a copy of this program writes it: one program by its absolute path, named again in TryExec,
    // of this program's file name. An entry the user made to start something else (a wrapper script of the same
    // name, a command line) stays theirs.
    const QStringList arguments = DesktopEntries::execArguments(values.value(QStringLiteral("Exec")));
    if (arguments.size() != 1 || !QFileInfo(arguments.first()).isAbsolute())
        return std::nullopt;
    const QString& registered = arguments.first();
    if (values.value(QStringLiteral("TryExec")) != registered)
        return std::nullopt;
    const QFileInfo registeredFile(registered);
    const QFileInfo running(m_program);
    if (registeredFile.fileName() != running.fileName())
        return std::nullopt;
    // A link to the running copy starts it too. A path whose file is gone starts nothing (the desktop skips the
    // entry for its TryExec), so it is followed; a file that is there must be a program, not a script.
    const QString canonical = registeredFile.canonicalFilePath();
    if (registered == m_program || (!canonical.isEmpty() && canonical == running.canonicalFilePath()))
        return std::nullopt;
    if (registeredFile.exists() && !isCompiledProgram(registered))
        return std::nullopt;
    return registered;
}

Result<void> LinuxLaunchAtLogin::enable() {
    const QString path = entryPath();
    if (Result<void> folder = platform::LocalFiles::createFolders(QFileInfo(path).absolutePath()); !folder)
        return folder;
    return platform::LocalFiles::writeAtomically(path, entryText(m_program));
}

Result<void> LinuxLaunchAtLogin::disable() {
    const QString path = entryPath();
    QFile file(path);
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return {};
    if (!file.remove())
        return Result<void>::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return {};
}

} // namespace tessavane::desktop
