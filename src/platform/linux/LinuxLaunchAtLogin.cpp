#include "LinuxLaunchAtLogin.h"

#include "platform/linux/xdg/XdgDirectories.h"
#include "platform/support/LocalFiles.h"

#include <QFile>
#include <QFileInfo>

namespace tessavane::desktop {

using platform::Result;

namespace {

// Whether the [Desktop Entry] group of the file says Hidden=true.
bool saysHidden(const QByteArray& bytes) {
    bool inMainGroup = false;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inMainGroup && equals > 0 && line.left(equals).trimmed() == "Hidden")
            return line.mid(equals + 1).trimmed() == "true";
    }
    return false;
}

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
    return !bytes.ok() || !saysHidden(bytes.value());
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
