/*
 * Turns the end of a child process into one call of a handler. A readiness notifier on the process
 * descriptor, or else a repeating timer, leads to the same non-blocking wait, as does a direct
 * call from outside. The first wait that finds the child gone stops the watching and passes the
 * wait status on; later ones only report that it is over.
 */
#include "ChildWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {

namespace {

int openProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    static_cast<void>(pid);
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

ChildWatch::ChildWatch(pid_t pid, std::function<void(int)> exited) : m_pid(pid), m_exitedHandler(std::move(exited)) {
    m_pidfd = openProcessDescriptor(pid);
    if (m_pidfd >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_pidfd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { poll(); });
    } else {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(50);
        QObject::connect(m_timer.get(), &QTimer::timeout, this, [this] { poll(); });
        m_timer->start();
    }
    // It may have ended before the watch began.
    QTimer::singleShot(0, this, [this] { poll(); });
}

ChildWatch::~ChildWatch() {
    // The notifier goes first, as it must not watch a descriptor that is already closed.
    m_notifier.reset();
    if (m_pidfd >= 0)
        close(m_pidfd);
}

bool ChildWatch::poll() {
    if (m_exited)
        return true;
    int status = 0;
    pid_t done = -1;
    do {
        // With WNOHANG the call returns 0 while the child still runs, which falls through to
        // false.
        done = waitpid(m_pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == m_pid || (done < 0 && errno == ECHILD)) {
        // With ECHILD someone else reaped it and its status is gone. The handler may destroy this watch.
        finish(done == m_pid ? status : 0);
        return true;
    }
    return false;
}

void ChildWatch::finish(int waitStatus) {
    m_exited = true;
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_timer)
        m_timer->stop();
    // The handler is moved into a local before the call, so it runs once at most and outlives this
    // object if it destroys it; no member is touched afterwards.
    if (auto handler = std::exchange(m_exitedHandler, nullptr))
        handler(waitStatus);
}

// An exit with code 3 gives 3; an end by SIGKILL, signal 9, gives 137.
int exitStatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return 0;
}

} // namespace tessavane::desktop
