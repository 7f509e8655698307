#include "LinuxProcesses.h"

#include "platform/linux/functions/ToolStandIns.h"
#include "platform/linux/proc/ChildStart.h"
#include "platform/linux/proc/ChildWatch.h"
#include "platform/linux/xdg/DesktopEntries.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {

namespace {

using Output = platform::ProcessRequest::Output;

// A relative name is refused, not looked up; findOnSearchPath is the way to turn a tool name into
// a path. Links are followed, so a link to an executable file passes.
bool isRunnableTool(const QString& program) {
    const QFileInfo info(program);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

QString missingTool(const QString& program) {
    return QStringLiteral("The file \u201c%1\u201d doesn\u2019t exist or cannot be run.").arg(program);
}

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

/// The two ends of a pipe whose read end is ours: non-blocking, and never inherited by other children.
struct Pipe {
    // -1 means no descriptor, for an end never opened as well as for one already closed.
    int read = -1;
    int write = -1;

    bool open() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        // Only the read end is made non-blocking: readFrom loops until the pipe is empty and would
        // otherwise stall the event loop. The child's write end keeps the usual blocking
        // behaviour.
        fcntl(read, F_SETFL, fcntl(read, F_GETFL) | O_NONBLOCK);
        return true;
    }
    // Resetting the number makes a second call harmless, and Run relies on it to tell which pipes
    // are still open.
    static void closeEnd(int& fd) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

/// A sealed in-memory file holding the bytes, positioned at its start: the child reads it as its standard input, and
/// nothing can change it between the caller's check of the bytes and the child's reading. -1 with errno on failure.
int sealedInputFile(const QByteArray& bytes) {
    // Sealing has to be allowed at creation, or the F_ADD_SEALS call below would fail.
    const int fd = memfd_create("tessavane-input", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    qsizetype written = 0;
    // A write may take fewer bytes than asked, so each round goes on from the count reached. Empty
    // input skips the loop and leaves an empty file, which the child sees as immediate end of
    // input.
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The close may overwrite errno, so it is kept aside for the caller's message. A write
            // of zero bytes sets no errno, hence EIO.
            const int saved = n < 0 ? errno : EIO;
            close(fd);
            errno = saved;
            return -1;
        }
        written += n;
    }
    // The seals come after the writing because F_SEAL_WRITE forbids any more of it, and
    // F_SEAL_SEAL fixes the set of seals. The rewind is needed because the child inherits the file
    // offset, which the writes have left at the end.
    if (fcntl(fd, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0 ||
        lseek(fd, 0, SEEK_SET) != 0) {
        const int saved = errno;
        close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

/// Starts the request's tool with the given pipe ends as its standard output and error and the given file as its
/// standard input (-1: the program's own).
int spawn(const platform::ProcessRequest& request, int outputFd, int errorFd, pid_t& pid, int inputFd = -1) {
    ChildStart::Setup setup;
    setup.program = request.program.toLocal8Bit();
    for (const QString& argument : request.arguments)
        setup.arguments.append(argument.toLocal8Bit());
    setup.input = inputFd;
    setup.output = outputFd;
    setup.error = errorFd;
    setup.folder = request.workingDirectory.toLocal8Bit();
    return ChildStart::start(setup, pid);
}

class LinuxChildProcess final : public platform::ChildProcess {
public:
    LinuxChildProcess(pid_t pid, std::shared_ptr<std::atomic<bool>> reaped) : m_pid(pid), m_reaped(std::move(reaped)) {}
    qint64 processIdentifier() const override { return m_pid; }
    // Both the reaped flag and a failing waitid count as not running. WNOWAIT leaves an ended
    // child to be reaped by its watch, so the exit status is not taken away from it. With WNOHANG
    // a child that is still running leaves si_pid at 0.
    bool isRunning() override {
        if (*m_reaped)
            return false;
        // The watch reaps it on the next turn of the event loop; until then, ask without reaping.
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            return false;
        return info.si_pid == 0;
    }
    // Once the child has been reaped its id may be given to another process, so the flag is looked
    // at before signalling.
    void terminate() override {
        if (!*m_reaped)
            kill(m_pid, SIGTERM);
    }

private:
    pid_t m_pid;
    std::shared_ptr<std::atomic<bool>> m_reaped;
};

// A stand-in's answer as the request's pipes would carry it: what is not read stays the program's own, and the error
// output goes to the console, as the tool's would.
platform::ProcessResult standInResult(const platform::ProcessRequest& request, platform::ProcessResult result,
                                      platform::Console& console) {
    if (!result.launched)
        return result;
    const bool readOutput = request.output != Output::inherit && request.output != Output::errorOnly;
    const bool readError = request.output == Output::errorOnly || request.output == Output::separate;
    const QString error = QString::fromUtf8(result.error).trimmed();
    // Merged output is joined after the fact: the error text always follows the whole output,
    // whatever order the two were produced in. The separate error field is then emptied below.
    if (request.output == Output::merged)
        result.output += result.error;
    else if (!readError && !error.isEmpty())
        console.line(error);
    if (!readError)
        result.error.clear();
    if (!readOutput)
        result.output.clear();
    return result;
}

} // namespace

/// One child being run: its exit is watched and its pipes are read from the event loop until both reach their end.
class LinuxProcesses::Run {
public:
    // Marked as launched from the start, because startRun creates a Run only after the spawn has
    // succeeded.
    Run(LinuxProcesses& owner, Completion completion) : m_owner(owner), m_completion(std::move(completion)) {
        m_result.launched = true;
    }
    ~Run() {
        for (auto& reader : m_readers) {
            // The notifier goes before its descriptor is closed, so it never watches a number that
            // is closed or already reused.
            reader.notifier.reset();
            Pipe::closeEnd(reader.fd);
        }
    }

    /// Watches the child and reads the pipes' read ends, which the run now owns (-1: not read).
    void watch(pid_t pid, int outputFd, int errorFd) {
        m_readers[0].fd = outputFd;
        m_readers[0].sink = &m_result.output;
        m_readers[1].fd = errorFd;
        m_readers[1].sink = &m_result.error;
        for (auto& reader : m_readers)
            if (reader.fd >= 0) {
                reader.notifier = std::make_unique<QSocketNotifier>(reader.fd, QSocketNotifier::Read);
                QObject::connect(reader.notifier.get(), &QSocketNotifier::activated, reader.notifier.get(),
                                 [this, &reader] { readFrom(reader); });
            }
        m_watch = std::make_unique<ChildWatch>(pid, [this](int waitStatus) {
            m_result.exitStatus = exitStatusOf(waitStatus);
            m_exited = true;
            finishIfDone();
        });
    }

    // Both take methods move the member out, so each is meant to be called once, by finishRun.
    Completion takeCompletion() { return std::move(m_completion); }
    platform::ProcessResult takeResult() { return std::move(m_result); }

private:
    struct Reader {
        int fd = -1;
        QByteArray* sink = nullptr;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    // Drains the pipe until it would block or ends. A chunk can be up to 65536 bytes, so 100000
    // waiting bytes take at least two reads before EAGAIN returns control to the event loop.
    void readFrom(Reader& reader) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(reader.fd, buffer, sizeof buffer);
            if (n > 0) {
                reader.sink->append(buffer, n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // The end of the pipe, or an error that ends reading it.
            reader.notifier->setEnabled(false);
            // This code runs inside the notifier's own signal, so the notifier is handed to
            // deleteLater instead of being destroyed while it is still emitting.
            reader.notifier.release()->deleteLater();
            Pipe::closeEnd(reader.fd);
            finishIfDone();
            return;
        }
    }

    // Exit and the end of the pipes arrive in any order, so each of them calls this and the last
    // one finishes the run. A descendant that keeps a pipe's write end open delays the result even
    // after the child has exited.
    void finishIfDone() {
        if (!m_exited || m_readers[0].fd >= 0 || m_readers[1].fd >= 0)
            return;
        m_owner.finishRun(this); // destroys this run
    }

    LinuxProcesses& m_owner;
    Completion m_completion;
    platform::ProcessResult m_result;
    std::array<Reader, 2> m_readers;
    std::unique_ptr<ChildWatch> m_watch;
    bool m_exited = false;
};

LinuxProcesses::LinuxProcesses(platform::MainQueue& mainQueue, platform::Console& console)
    : m_mainQueue(mainQueue)
    , m_console(console) {}

// Posted tasks hold their own reference to the flag, so they can still read it, and give up, after
// this object is gone.
LinuxProcesses::~LinuxProcesses() {
    *m_stopped = true;
}

void LinuxProcesses::run(const platform::ProcessRequest& request, Completion completion) {
    dispatchRun(request, std::nullopt, nullptr, std::move(completion));
}

void LinuxProcesses::runWithInput(const platform::ProcessRequest& request, const QByteArray& input,
                                  std::function<void()> launched, Completion completion) {
    dispatchRun(request, std::optional(input), std::move(launched), std::move(completion));
}

// The request, input and callbacks are captured by value, because the caller's references may be
// gone when the posted task runs. After stop the call returns without ever invoking the
// completion.
void LinuxProcesses::dispatchRun(const platform::ProcessRequest& request, std::optional<QByteArray> input,
                                 std::function<void()> launched, Completion completion) {
    if (*m_stopped)
        return;
    if (!m_mainQueue.isMainThread()) {
        m_mainQueue.post([this, stopped = m_stopped, request, input = std::move(input), launched = std::move(launched),
                          completion = std::move(completion)]() mutable {
            if (!*stopped)
                startRun(request, input, std::move(launched), std::move(completion));
        });
        return;
    }
    startRun(request, input, std::move(launched), std::move(completion));
}

void LinuxProcesses::startRun(const platform::ProcessRequest& request, const std::optional<QByteArray>& standardInput,
                              std::function<void()> launched, Completion completion) {
    if (const auto standIn = toolStandIn(request, getpid()); standIn && standIn->run) {
        ToolStandInCall call{m_console, *request.named};
        if (launched)
            launched();
        deliver(std::move(completion), standInResult(request, standIn->run(call), m_console));
        return;
    }
    platform::ProcessResult failure;
    if (!isRunnableTool(request.program)) {
        failure.launchError = missingTool(request.program);
        deliver(std::move(completion), std::move(failure));
        return;
    }
    const bool readOutput = request.output != Output::inherit && request.output != Output::errorOnly;
    const bool readError = request.output == Output::errorOnly || request.output == Output::separate;
    Pipe output;
    Pipe error;
    // The text is made from errno first, before the closes below can change it. If only the second
    // pipe failed, the first is closed here too.
    if ((readOutput && !output.open()) || (readError && !error.open())) {
        failure.launchError = systemError(errno);
        for (int* fd : {&output.read, &output.write, &error.read, &error.write})
            Pipe::closeEnd(*fd);
        deliver(std::move(completion), std::move(failure));
        return;
    }
    // Stays -1 when the caller gave no input, which leaves the child with the program's own
    // standard input. Empty input is different: it still gets a file, one with nothing in it.
    int input = -1;
    if (standardInput && (input = sealedInputFile(*standardInput)) < 0) {
        failure.launchError = systemError(errno);
        for (int* fd : {&output.read, &output.write, &error.read, &error.write})
            Pipe::closeEnd(*fd);
        deliver(std::move(completion), std::move(failure));
        return;
    }
    // For merged output the child's error stream shares the output pipe. Otherwise it gets its own
    // pipe, or -1 when errors are not read.
    const int errorTarget = request.output == Output::merged ? output.write : error.write;
    pid_t pid = -1;
    const int spawned = spawn(request, output.write, errorTarget, pid, input);
    // The parent's copies of the write ends must go, whether or not the spawn worked: while one is
    // open the pipe never reports its end and the run would never finish.
    Pipe::closeEnd(output.write);
    Pipe::closeEnd(error.write);
    Pipe::closeEnd(input);
    if (spawned != 0) {
        Pipe::closeEnd(output.read);
        Pipe::closeEnd(error.read);
        failure.launchError = systemError(spawned);
        deliver(std::move(completion), std::move(failure));
        return;
    }
    auto run = std::make_unique<Run>(*this, std::move(completion));
    Run* raw = run.get();
    // Registered before watching begins, because finishRun looks the run up in this map and
    // ignores one it doesn't find.
    m_runs.emplace(raw, std::move(run));
    raw->watch(pid, output.read, error.read);
    if (launched)
        m_mainQueue.post([stopped = m_stopped, launched = std::move(launched)] {
            if (!*stopped)
                launched();
        });
}

void LinuxProcesses::finishRun(const Run* run) {
    auto it = m_runs.find(run);
    if (it == m_runs.end())
        return;
    // Completion and result are taken out before the entry is erased, so the callback needs
    // nothing from the run.
    Completion completion = it->second->takeCompletion();
    platform::ProcessResult result = it->second->takeResult();
    // Called from the run's own watch or notifier: it goes on a later turn, after its caller has returned.
    std::shared_ptr<Run> finished(it->second.release());
    m_runs.erase(it);
    m_mainQueue.post([finished] {});
    deliver(std::move(completion), std::move(result));
}

// Always posts, so a completion is never called from within the call that asked for the run, even
// when it fails at once. An empty completion is ignored.
void LinuxProcesses::deliver(Completion completion, platform::ProcessResult result) {
    if (!completion)
        return;
    m_mainQueue.post([stopped = m_stopped, completion = std::move(completion), result = std::move(result)] {
        if (!*stopped)
            completion(result);
    });
}

// Works from any thread: the spawn happens on the calling one so the outcome can be returned
// directly, while the exit watch is set up on the main thread.
platform::Result<std::shared_ptr<platform::ChildProcess>>
LinuxProcesses::start(const platform::ProcessRequest& request) {
    using Started = platform::Result<std::shared_ptr<platform::ChildProcess>>;
    if (*m_stopped)
        return Started::failure(QStringLiteral("The program is quitting."));
    if (const auto standIn = toolStandIn(request, getpid())) {
        ToolStandInCall call{m_console, *request.named};
        return startToolStandIn(*standIn, call);
    }
    if (!isRunnableTool(request.program))
        return Started::failure(missingTool(request.program));
    pid_t pid = -1;
    // No pipes here: the child keeps the program's own input, output and error streams.
    if (const int spawned = spawn(request, -1, -1, pid); spawned != 0)
        return Started::failure(systemError(spawned));
    // Shared by the watch, which sets it, and the returned handle, which reads it, so either may
    // go first.
    auto reaped = std::make_shared<std::atomic<bool>>(false);
    if (m_mainQueue.isMainThread())
        watchDetached(pid, reaped);
    else
        m_mainQueue.post([this, stopped = m_stopped, pid, reaped] {
            if (!*stopped)
                watchDetached(pid, reaped);
        });
    return Started(std::make_shared<LinuxChildProcess>(pid, std::move(reaped)));
}

// The callback erases its own map entry but first moves the watch into a shared pointer.
// Destroying it on the spot would destroy the closure that is still executing.
void LinuxProcesses::watchDetached(pid_t pid, const std::shared_ptr<std::atomic<bool>>& reaped) {
    m_detached[pid] = std::make_unique<ChildWatch>(pid, [this, pid, reaped](int) {
        *reaped = true;
        auto it = m_detached.find(pid);
        if (it == m_detached.end())
            return;
        // Called from the watch itself: it goes on a later turn.
        std::shared_ptr<ChildWatch> finished(it->second.release());
        m_detached.erase(it);
        m_mainQueue.post([finished] {});
    });
}

std::optional<QString> LinuxProcesses::findOnSearchPath(const QString& toolName) const {
    const QString found = DesktopEntries::programOnSearchPath(toolName);
    return found.isEmpty() ? std::nullopt : std::optional(found);
}

qint64 LinuxProcesses::currentProcessIdentifier() const {
    return getpid();
}

// Drops pending callbacks and turns new requests away, but signals no child: those already started
// keep running.
void LinuxProcesses::stop() {
    *m_stopped = true;
}

} // namespace tessavane::desktop
