#include "LinuxProcesses.h"

#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tessavane::desktop {

namespace {

using Output = platform::ProcessRequest::Output;

// Reads both pipes at once until both close, so that neither can fill up and block the child.
void drain(int outFd, int errFd, QByteArray& output, QByteArray& error) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<QByteArray*, 2> sinks{&output, &error};
    char buffer[65536];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
}

class LinuxChildProcess final : public platform::ChildProcess {
public:
    explicit LinuxChildProcess(pid_t pid) : m_pid(pid) {}
    ~LinuxChildProcess() override {
        if (!m_reaped)
            std::thread([pid = m_pid] {
                int status = 0;
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
    }
    qint64 processIdentifier() const override { return m_pid; }
    bool isRunning() override {
        if (m_reaped)
            return false;
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid || (done < 0 && errno == ECHILD))
            m_reaped = true;
        return !m_reaped;
    }
    void terminate() override {
        if (!m_reaped)
            kill(m_pid, SIGTERM);
    }

private:
    pid_t m_pid;
    bool m_reaped = false;
};

std::vector<QByteArray> argumentBytes(const platform::ProcessRequest& request) {
    std::vector<QByteArray> arguments{request.program.toLocal8Bit()};
    for (const QString& argument : request.arguments)
        arguments.push_back(argument.toLocal8Bit());
    return arguments;
}

// The null-terminated vector that exec wants, pointing into the byte arrays.
std::vector<char*> argumentPointers(std::vector<QByteArray>& arguments) {
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

bool isRunnableTool(const QString& program) {
    const QFileInfo info(program);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

QString missingTool(const QString& program) {
    return QStringLiteral("The file \u201c%1\u201d doesn\u2019t exist or cannot be run.").arg(program);
}

} // namespace

std::shared_ptr<platform::ChildProcess> LinuxProcesses::start(const platform::ProcessRequest& request,
                                                              QString* launchError) {
    if (!isRunnableTool(request.program)) {
        if (launchError)
            *launchError = missingTool(request.program);
        return nullptr;
    }
    std::vector<QByteArray> arguments = argumentBytes(request);
    std::vector<char*> argv = argumentPointers(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folder = request.workingDirectory.toLocal8Bit();
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        if (launchError)
            *launchError = QString::fromLocal8Bit(std::strerror(spawned));
        return nullptr;
    }
    return std::make_shared<LinuxChildProcess>(pid);
}

qint64 LinuxProcesses::currentProcessIdentifier() const {
    return getpid();
}

platform::ProcessResult LinuxProcesses::run(const platform::ProcessRequest& request) {
    platform::ProcessResult result;
    if (!isRunnableTool(request.program)) {
        result.launchError = missingTool(request.program);
        return result;
    }
    std::vector<QByteArray> arguments = argumentBytes(request);
    std::vector<char*> argv = argumentPointers(arguments);

    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    const bool readOutput = request.output == Output::merged || request.output == Output::separate;
    const bool readError = request.output != Output::inherit;
    if ((readOutput && pipe2(outPipe, O_CLOEXEC) != 0) ||
        (readError && request.output != Output::merged && pipe2(errPipe, O_CLOEXEC) != 0)) {
        result.launchError = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (readOutput)
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    if (request.output == Output::merged)
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDERR_FILENO);
    else if (readError)
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    const QByteArray folder = request.workingDirectory.toLocal8Bit();
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());

    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : {outPipe[1], errPipe[1]})
        if (fd >= 0)
            close(fd);
    if (spawned != 0) {
        for (int fd : {outPipe[0], errPipe[0]})
            if (fd >= 0)
                close(fd);
        result.launchError = QString::fromLocal8Bit(std::strerror(spawned));
        return result;
    }
    result.launched = true;
    drain(outPipe[0], errPipe[0], result.output, result.error);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace tessavane::desktop
