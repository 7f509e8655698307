#pragma once

#include "platform/api/RunningApplication.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSocketNotifier;
class QTimer;

namespace tessavane::desktop {

/// Tells when the processes of running applications end, through a process file descriptor for each (`pidfd_open`),
/// which the kernel makes readable when that very process ends, never a later one given its number. The descriptors
/// sit in one poll set (`epoll`), the only one the event loop watches. Past a budget of descriptors (a share of the
/// limit of open files, so that the libraries keep room for their own), or when no descriptor can be had, the rest are
/// checked together once a second. Main thread.
class ProcessExitWatcher {
public:
    using Ended = std::function<void(const platform::RunningApplication&)>;
    using StillRuns = std::function<bool(const platform::RunningApplication&)>;

    /// How often the processes watched without a descriptor are checked.
    static constexpr int kPollMilliseconds = 1000;

    /// `stillRuns` says whether the listed process runs (not one that got its number since); it names the process
    /// of a new descriptor and checks the processes watched without one.
    ProcessExitWatcher(Ended ended, StillRuns stillRuns, std::size_t descriptorBudget = defaultDescriptorBudget());
    ~ProcessExitWatcher();
    ProcessExitWatcher(const ProcessExitWatcher&) = delete;
    ProcessExitWatcher& operator=(const ProcessExitWatcher&) = delete;

    /// A quarter of the soft limit of open files.
    static std::size_t defaultDescriptorBudget();

    /// Watches the application's process from now on, unless it is watched already, has no process, or has already
    /// ended.
    void watch(const platform::RunningApplication& application);

    /// How many processes are watched, and how many of them without a descriptor.
    std::size_t count() const { return m_watched.size(); }
    std::size_t polledCount() const { return m_polled; }

    /// Checks the processes watched without a descriptor now, as the timer does.
    void checkPolled();

private:
    struct Watched {
        platform::RunningApplication application;
        // -1: checked by the timer.
        int descriptor = -1;
        // When checked by the timer, its start as /proc gave it (none: /proc had no answer, `stillRuns` checks it).
        std::optional<quint64> startTicks;
    };
    bool polledStillRuns(qint64 pid, const Watched& watched) const;
    void collectEnded();
    void ended(qint64 pid);
    void poll(const platform::RunningApplication& application);

    Ended m_ended;
    StillRuns m_stillRuns;
    std::size_t m_descriptorBudget;
    std::size_t m_polled = 0;
    int m_poll = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_pollTimer;
    std::map<qint64, Watched> m_watched;
};

} // namespace tessavane::desktop
