#include "ChildStart.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessavane::desktop {
namespace {

std::atomic<rlim_t> g_keptOpenFileLimit{0};

// What runs in the child is left to the address sanitizer unchecked: it runs on a stack the sanitizer does not know,
// where the checks report faults that are none and their bookkeeping writes to the memory shared with this program.
#define TESSAVANE_IN_THE_CHILD __attribute__((no_sanitize_address))

// Room for the child's calls, the dynamic linker's first binding of a library function included (which saves the
// vector registers on the stack).
constexpr std::size_t kChildStackBytes = 64 * 1024;

// All the child needs, made before it starts: the child shares this program's memory until its exec and allocates
// nothing, takes no lock.
struct Prepared {
    const char* program = nullptr;
    char* const* argv = nullptr;
    int input = -1;
    int output = -1;
    int error = -1;
    const char* folder = nullptr;
    rlim_t openFiles = 0;
    bool detached = false;
    // The signal mask the program gets: empty.
    sigset_t mask{};
    // The top of the grandchild's stack, detached.
    char* grandchildStack = nullptr;
    // The error number of a start that failed before or at the exec; written by the child (or the grandchild) in
    // the memory it shares with this program, read here once the starting call returns.
    int failure = 0;
};

[[noreturn]] TESSAVANE_IN_THE_CHILD void fail(Prepared& prepared, int error) {
    prepared.failure = error;
    ::_exit(127);
}

// A handler of this program must not run in the child, where it would act in this program's memory: each caught
// signal goes back to its default before the signals are let through.
TESSAVANE_IN_THE_CHILD void resetCaughtSignals() {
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
TESSAVANE_IN_THE_CHILD bool moveTo(int from, int to) {
    if (from == to)
        return ::fcntl(from, F_SETFD, 0) == 0;
    while (::dup2(from, to) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

// In the child (or the grandchild, detached): the descriptors, the folder, the limit, the signals, then exec.
[[noreturn]] TESSAVANE_IN_THE_CHILD void becomeProgram(Prepared& prepared) {
    int input = prepared.input;
    if (input < 0 && prepared.detached)
        input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if ((input >= 0 && !moveTo(input, STDIN_FILENO)) ||
        (prepared.output >= 0 && !moveTo(prepared.output, STDOUT_FILENO)) ||
        (prepared.error >= 0 && !moveTo(prepared.error, STDERR_FILENO)))
        fail(prepared, errno);
    if (prepared.folder && ::chdir(prepared.folder) != 0)
        fail(prepared, errno);
    // Lowering the soft limit is always allowed; the hard limit stays.
    rlimit limit{};
    if (prepared.openFiles > 0 && ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur > prepared.openFiles) {
        limit.rlim_cur = prepared.openFiles;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ::sigprocmask(SIG_SETMASK, &prepared.mask, nullptr);
    ::execve(prepared.program, prepared.argv, environ);
    fail(prepared, errno);
}

// A child that shares this program's memory, on a stack of its own, which this thread waits for until it has run
// exec or ended: nothing of the program is copied.
TESSAVANE_IN_THE_CHILD pid_t startSharingMemory(int (*run)(void*), char* stackTop, Prepared& prepared) {
    return ::clone(run, stackTop, CLONE_VM | CLONE_VFORK | SIGCHLD, &prepared);
}

TESSAVANE_IN_THE_CHILD int runGrandchild(void* argument) {
    becomeProgram(*static_cast<Prepared*>(argument));
}

TESSAVANE_IN_THE_CHILD int runChild(void* argument) {
    Prepared& prepared = *static_cast<Prepared*>(argument);
    resetCaughtSignals();
    if (!prepared.detached)
        becomeProgram(prepared);
    // A session of its own, and a grandchild whose parent ends once it has run exec: the init process (or the
    // session's subreaper) adopts it.
    if (::setsid() < 0)
        fail(prepared, errno);
    if (startSharingMemory(runGrandchild, prepared.grandchildStack, prepared) < 0)
        fail(prepared, errno);
    ::_exit(0);
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

// The stacks of the child and, detached, of the grandchild, above a page that faults on an overflow.
class ChildStacks {
public:
    explicit ChildStacks(int count)
        : m_guard(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)))
        , m_size(m_guard + kChildStackBytes * static_cast<std::size_t>(count)) {
        void* mapped = ::mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        m_base = static_cast<char*>(mapped);
        if (::mprotect(m_base + m_guard, m_size - m_guard, PROT_READ | PROT_WRITE) != 0) {
            const int error = errno;
            ::munmap(m_base, m_size);
            m_base = nullptr;
            errno = error;
        }
    }
    ~ChildStacks() {
        if (m_base)
            ::munmap(m_base, m_size);
    }
    ChildStacks(const ChildStacks&) = delete;
    ChildStacks& operator=(const ChildStacks&) = delete;

    bool made() const { return m_base != nullptr; }
    // The top of stack `index` (stacks grow down).
    char* top(int index) const { return m_base + m_guard + kChildStackBytes * static_cast<std::size_t>(index + 1); }

private:
    std::size_t m_guard;
    std::size_t m_size;
    char* m_base = nullptr;
};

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

    const ChildStacks stacks(setup.detached ? 2 : 1);
    if (!stacks.made())
        return errno;

    Prepared prepared;
    prepared.program = setup.program.constData();
    prepared.argv = argv.data();
    prepared.input = setup.input;
    prepared.output = setup.output;
    prepared.error = setup.error;
    prepared.folder = setup.folder.isEmpty() ? nullptr : setup.folder.constData();
    prepared.openFiles = g_keptOpenFileLimit;
    prepared.detached = setup.detached;
    sigemptyset(&prepared.mask);
    prepared.grandchildStack = stacks.top(0);

    // No signal is handled in the child before its handlers are reset.
    sigset_t all;
    sigfillset(&all);
    sigset_t ownMask;
    ::pthread_sigmask(SIG_SETMASK, &all, &ownMask);
    const pid_t child = startSharingMemory(runChild, stacks.top(setup.detached ? 1 : 0), prepared);
    const int startError = errno;
    ::pthread_sigmask(SIG_SETMASK, &ownMask, nullptr);
    if (child < 0)
        return startError;

    // Here the child has run exec, or ended (detached: after its grandchild did either).
    const int error = prepared.failure;
    if (setup.detached) {
        const int status = waitFor(child);
        // The grandchild could not be made.
        if (error == 0 && (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
            return ECHILD;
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
