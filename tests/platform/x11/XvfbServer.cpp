/*
 * Spawns Xvfb, learns its display number through a pipe and points the process's environment at
 * it. The constructor returns early on failure, leaving ok() false, and changes the environment
 * only once the server is up. The destructor puts the saved variables back, then terminates the
 * child and waits for it.
 */
#include "XvfbServer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace tessavane::test {

XvfbServer::XvfbServer(int width, int height, const QByteArray& display) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    // The child inherits the write end under the same descriptor number, so that number can be
    // passed as text.
    const QByteArray fd = QByteArray::number(pipeFds[1]);
    const QByteArray screen = QByteArray::number(width) + 'x' + QByteArray::number(height) + "x24";
    std::vector<const char*> argv = {"Xvfb"};
    if (!display.isEmpty())
        argv.push_back(display.constData());
    for (const char* argument : {"-displayfd", fd.constData(), "-screen", "0", screen.constData(), "-nolisten", "tcp",
                                 "-noreset", "+extension", "XInputExtension", "+extension", "RANDR"})
        argv.push_back(argument);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own copy of the write end, or read() would never see end of file
    // when the server dies before writing.
    close(pipeFds[1]);
    if (spawned != 0) {
        m_pid = -1;
        close(pipeFds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    QByteArray number;
    pollfd readable{pipeFds[0], POLLIN, 0};
    char buffer[16];
    // The number may arrive in pieces, so bytes are gathered up to the newline: "99\n" becomes
    // ":99". Each wait lasts at most ten seconds.
    while (!number.endsWith('\n') && poll(&readable, 1, 10000) > 0) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, n);
    }
    close(pipeFds[0]);
    if (!number.trimmed().isEmpty())
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    if (!ok())
        return;
    // Nullopt marks a variable that was unset, so the destructor removes it rather than setting it
    // empty.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                             "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
        m_savedEnvironment.emplace_back(name,
                                        qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv("DISPLAY", m_display.toLatin1());
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("XDG_SESSION_TYPE", "x11");
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
        const QString folder = home() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, folder.toLocal8Bit());
    }
}

XvfbServer::~XvfbServer() {
    for (const auto& [name, value] : m_savedEnvironment) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // The pid stays -1 when nothing was spawned, and kill() with -1 would signal every process it
    // may reach.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace tessavane::test
