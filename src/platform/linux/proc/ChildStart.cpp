#include "ChildStart.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessavane::desktop {
namespace {

std::atomic<rlim_t> g_keptOpenFileLimit{0};

// All the child needs, made before the fork: between fork and exec nothing is allocated and no lock is taken.
struct Prepared {
    const char* program = nullptr;
    char* const* argv = nullptr;
    int input = -1;
    int output = -1;
    int error = -1;
    const char* folder = nullptr;
    rlim_t openFiles = 0;
    bool detached = false;
    // The starting thread's signal mask, which the program gets.
    sigset_t mask{};
    // Where the child writes its error number when it cannot exec; closed by a successful exec.
    int report = -1;
};

[[noreturn]] void fail(int report, int error) {
    while (::write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// A handler of this program must not run in the child, where it could act on the parent's behalf (its descriptors
// are shared): each caught signal goes back to its default before the signals are let through.
void resetCaughtSignals() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (signal == SIGKILL || signal == SIGSTOP || ::sigaction(signal, nullptr, &current) != 0)
            continue;
        const bool caught =
            (current.sa_flags & SA_SIGINFO) != 0 || (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
        if (caught)
            ::sigaction(signal, &byDefault, nullptr);
    }
}

// `from` becomes descriptor `to`, inherited across exec.
bool moveTo(int from, int to) {
    if (from == to)
        return ::fcntl(from, F_SETFD, 0) == 0;
    while (::dup2(from, to) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

// In the child (or the grandchild, detached): the descriptors, the folder, the limit, the signals, then exec.
[[noreturn]] void becomeProgram(const Prepared& prepared) {
    int input = prepared.input;
    if (input < 0 && prepared.detached)
        input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if ((input >= 0 && !moveTo(input, STDIN_FILENO)) ||
        (prepared.output >= 0 && !moveTo(prepared.output, STDOUT_FILENO)) ||
        (prepared.error >= 0 && !moveTo(prepared.error, STDERR_FILENO)))
        fail(prepared.report, errno);
    if (prepared.folder && ::chdir(prepared.folder) != 0)
        fail(prepared.report, errno);
    // Lowering the soft limit is always allowed; the hard limit stays.
    rlimit limit{};
    if (prepared.openFiles > 0 && ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur > prepared.openFiles) {
        limit.rlim_cur = prepared.openFiles;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ::sigprocmask(SIG_SETMASK, &prepared.mask, nullptr);
    ::execve(prepared.program, prepared.argv, environ);
    fail(prepared.report, errno);
}

[[noreturn]] void runChild(const Prepared& prepared) {
    resetCaughtSignals();
    if (!prepared.detached)
        becomeProgram(prepared);
    // A session of its own, and a grandchild whose parent ends at once: the init process (or the session's
    // subreaper) adopts it. The fork without the handlers registered for it is the one safe here.
    if (::setsid() < 0)
        fail(prepared.report, errno);
    const pid_t grandchild = ::_Fork();
    if (grandchild < 0)
        fail(prepared.report, errno);
    if (grandchild == 0)
        becomeProgram(prepared);
    ::_exit(0);
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

} // namespace

void ChildStart::keepOpenFileLimit() {
    rlimit limit{};
    if (g_keptOpenFileLimit == 0 && ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        g_keptOpenFileLimit = limit.rlim_cur;
}

rlim_t ChildStart::keptOpenFileLimit() {
    return g_keptOpenFileLimit;
}

void ChildStart::setKeptOpenFileLimit(rlim_t soft) {
    g_keptOpenFileLimit = soft;
}

int ChildStart::start(const Setup& setup, pid_t& pid) {
    QList<QByteArray> arguments{setup.program};
    arguments.append(setup.arguments);
    std::vector<char*> argv;
    argv.reserve(static_cast<std::size_t>(arguments.size()) + 1);
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    Prepared prepared;
    prepared.program = setup.program.constData();
    prepared.argv = argv.data();
    prepared.input = setup.input;
    prepared.output = setup.output;
    prepared.error = setup.error;
    prepared.folder = setup.folder.isEmpty() ? nullptr : setup.folder.constData();
    prepared.openFiles = g_keptOpenFileLimit;
    prepared.detached = setup.detached;

    int reportEnds[2];
    if (::pipe2(reportEnds, O_CLOEXEC) != 0)
        return errno;
    // Above the standard three, so that setting those up in the child cannot overwrite it.
    for (int& end : reportEnds)
        if (end <= STDERR_FILENO) {
            const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
            ::close(end);
            end = moved;
        }
    if (reportEnds[0] < 0 || reportEnds[1] < 0) {
        const int error = errno;
        for (const int end : reportEnds)
            if (end >= 0)
                ::close(end);
        return error;
    }
    prepared.report = reportEnds[1];

    // No signal is handled in the child before its handlers are reset.
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &prepared.mask);
    const pid_t child = ::fork();
    if (child == 0)
        runChild(prepared);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &prepared.mask, nullptr);
    ::close(reportEnds[1]);
    if (child < 0) {
        ::close(reportEnds[0]);
        return forkError;
    }

    // The end of the file comes with the exec (the descriptor is closed on it), else the error number.
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(reportEnds[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(reportEnds[0]);
    if (got != static_cast<ssize_t>(sizeof error))
        error = 0;
    if (setup.detached) {
        const int status = waitFor(child);
        // The grandchild could not be made.
        if (error == 0 && (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
            error = ECHILD;
        return error;
    }
    if (error != 0) {
        waitFor(child);
        return error;
    }
    pid = child;
    return 0;
}

} // namespace tessavane::desktop
