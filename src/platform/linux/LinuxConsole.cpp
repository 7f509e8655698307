#include "LinuxConsole.h"

#include <cstdio>
#include <cstdlib>

namespace tessavane::desktop {

namespace {

void writeLine(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    // One fwrite holds the stream's lock for the whole line, so concurrent lines stay whole.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void LinuxConsole::line(const QString& text) {
    writeLine(text);
}

void LinuxConsole::fatal(const QString& message) {
    writeLine(message.isEmpty() ? QStringLiteral("Fatal error") : QStringLiteral("Fatal error: ") + message);
    std::abort();
}

} // namespace tessavane::desktop
