#pragma once

#include "platform/api/RunningApplication.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace tessavane::desktop {

/// Tells when the processes of running applications end, through a process file descriptor for each (`pidfd_open`),
/// which the kernel makes readable when that very process ends, never a later one given its number. The descriptors
/// sit in one poll set (`epoll`), the only one the event loop watches. Past a budget of descriptors (a share of the
/// limit of open files, so that the libraries keep room for their own), or when no descriptor can be had, the rest are
/// watched without one: nothing runs for them at rest. They are checked when the applications are listed
/// (`checkPolled`), and when the window system's list of windows changes (`clientWindowsChanged`): those whose windows
/// are gone at once, and a few times more over the next half minute while they still run. Main thread.
class ProcessExitWatcher {
public:
    using Ended = std::function<void(const platform::RunningApplication&)>;
    using StillRuns = std::function<bool(const platform::RunningApplication&)>;

    /// After its windows have gone, a process watched without a descriptor is checked again this long after, then
    /// after twice as long each time, this many times: a program often closes its windows before it ends.
    static constexpr int kFollowUpMilliseconds = 500;
    static constexpr int kFollowUps = 6;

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

    /// The client windows the process showed when its applications were last listed; a process watched without a
    /// descriptor is checked once none of them is listed any longer.
    void noteWindows(qint64 pid, std::vector<unsigned long> windows);

    /// Checks the processes watched without a descriptor now, but those among `listed` (just read, with their
    /// launch dates): one listed again with the launch date it was watched with still runs.
    void checkPolled(const std::vector<platform::RunningApplication>& listed = {});

    /// The window system lists these client windows now: the processes watched without a descriptor none of whose
    /// noted windows is among them are checked now, and those that have just lost their windows again later, while
    /// they still run (`kFollowUpMilliseconds`).
    void clientWindowsChanged(const std::vector<unsigned long>& listed);

    /// Whether a check is due later; never at rest, only while processes that lost their windows are followed.
    bool followsUp() const;

private:
    struct Watched {
        platform::RunningApplication application;
        // -1: watched without a descriptor.
        int descriptor = -1;
        // When watched without a descriptor, its start as /proc gave it (none: /proc had no answer, `stillRuns`
        // checks it).
        std::optional<quint64> startTicks;
        // When watched without a descriptor, the client windows it showed when last listed.
        std::vector<unsigned long> windows;
    };
    bool polledStillRuns(qint64 pid, const Watched& watched) const;
    /// Tells the end of each of the processes (watched without a descriptor) that no longer runs; the others stay.
    void checkEach(const std::vector<qint64>& pids);
    void followUp();
    void collectEnded();
    void ended(qint64 pid);
    void poll(const platform::RunningApplication& application);

    Ended m_ended;
    StillRuns m_stillRuns;
    std::size_t m_descriptorBudget;
    std::size_t m_polled = 0;
    int m_poll = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // The processes that lost their windows and still ran at the last check, and how many checks they have had since.
    std::vector<qint64> m_followed;
    int m_followUpsDone = 0;
    std::unique_ptr<QTimer> m_followUpTimer;
    std::map<qint64, Watched> m_watched;
};

} // namespace tessavane::desktop
