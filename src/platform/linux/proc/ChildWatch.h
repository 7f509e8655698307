#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace tessavane::desktop {

/// Waits for one child process to exit from the event loop, without a thread, and reaps it the moment it does, so
/// that it never lingers as a zombie. Uses a process file descriptor where the kernel has one, else looks every
/// 50 ms. Create and destroy it on the main thread; destroying it stops watching and leaves the child running.
class ChildWatch final : public QObject {
public:
    /// `exited` receives the wait status once, on the main thread.
    ChildWatch(pid_t pid, std::function<void(int waitStatus)> exited);
    ~ChildWatch() override;
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;

    pid_t pid() const { return m_pid; }
    /// Reaps the child now when it has exited; true once it has been reaped (here or by the watch itself).
    bool poll();
    bool hasExited() const { return m_exited; }

private:
    void finish(int waitStatus);

    pid_t m_pid;
    std::function<void(int)> m_exitedHandler;
    int m_pidfd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_timer;
    bool m_exited = false;
};

/// The status a run reports for a wait status: the exit code, or 128 + the signal that ended it.
int exitStatusOf(int waitStatus);

} // namespace tessavane::desktop
