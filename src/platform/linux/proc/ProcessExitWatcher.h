#pragma once

#include "platform/api/RunningApplication.h"

#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace tessavane::desktop {

/// Tells when the processes of running applications end, through a process file descriptor for each (`pidfd_open`),
/// which the kernel makes readable when that very process ends, never a later one given its number. The descriptors
/// sit in one poll set (`epoll`), the only one the event loop watches. Main thread.
class ProcessExitWatcher {
public:
    using Ended = std::function<void(const platform::RunningApplication&)>;

    explicit ProcessExitWatcher(Ended ended);
    ~ProcessExitWatcher();
    ProcessExitWatcher(const ProcessExitWatcher&) = delete;
    ProcessExitWatcher& operator=(const ProcessExitWatcher&) = delete;

    /// Watches the application's process from now on, unless it is watched already, has no process, or (with
    /// `stillRuns` false) has already ended. `stillRuns` checks that the descriptor names the listed process.
    void watch(const platform::RunningApplication& application,
               const std::function<bool(const platform::RunningApplication&)>& stillRuns);

    /// How many processes are watched.
    std::size_t count() const { return m_watched.size(); }

private:
    struct Watched {
        platform::RunningApplication application;
        int descriptor = -1;
    };
    void collectEnded();
    void ended(qint64 pid);

    Ended m_ended;
    int m_poll = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::map<qint64, Watched> m_watched;
};

} // namespace tessavane::desktop
