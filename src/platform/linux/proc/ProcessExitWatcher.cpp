#include "ProcessExitWatcher.h"

#include "ProcessStat.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tessavane::desktop {

namespace {

// How far apart two readings of one process's start may lie: the boot time they are counted from is kept in whole
// seconds.
constexpr qint64 kSameStartToleranceMs = 1000;

int openExitDescriptor(qint64 pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

ProcessExitWatcher::ProcessExitWatcher(Ended ended, StillRuns stillRuns, std::size_t descriptorBudget)
    : m_ended(std::move(ended))
    , m_stillRuns(std::move(stillRuns))
    , m_descriptorBudget(descriptorBudget)
    , m_poll(::epoll_create1(EPOLL_CLOEXEC))
    , m_followUpTimer(std::make_unique<QTimer>()) {
    m_followUpTimer->setSingleShot(true);
    QObject::connect(m_followUpTimer.get(), &QTimer::timeout, m_followUpTimer.get(), [this] { followUp(); });
    if (m_poll < 0)
        return;
    // One descriptor for the event loop however many processes are watched: each turn of the loop polls it alone.
    m_notifier = std::make_unique<QSocketNotifier>(m_poll, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { collectEnded(); });
}

ProcessExitWatcher::~ProcessExitWatcher() {
    m_notifier.reset();
    for (auto& [pid, watched] : m_watched)
        if (watched.descriptor >= 0)
            ::close(watched.descriptor);
    if (m_poll >= 0)
        ::close(m_poll);
}

std::size_t ProcessExitWatcher::defaultDescriptorBudget() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    return static_cast<std::size_t>(limit.rlim_cur / 4);
}

void ProcessExitWatcher::watch(const platform::RunningApplication& application) {
    const qint64 pid = application.processIdentifier;
    if (pid <= 0 || m_watched.count(pid) > 0)
        return;
    if (m_poll < 0 || m_watched.size() - m_polled >= m_descriptorBudget) {
        poll(application);
        return;
    }
    const int descriptor = openExitDescriptor(pid);
    if (descriptor < 0) {
        // Gone already; otherwise no descriptor could be had (none left, or a kernel without them).
        if (errno != ESRCH)
            poll(application);
        return;
    }
    // Opened first, checked second: a descriptor opened on a successor that got the number would be dropped here.
    if (!m_stillRuns(application)) {
        ::close(descriptor);
        return;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = static_cast<quint64>(pid);
    if (::epoll_ctl(m_poll, EPOLL_CTL_ADD, descriptor, &event) != 0) {
        ::close(descriptor);
        poll(application);
        return;
    }
    m_watched[pid] = Watched{application, descriptor, std::nullopt, {}};
}

void ProcessExitWatcher::poll(const platform::RunningApplication& application) {
    if (!m_stillRuns(application))
        return;
    const std::optional<ProcessStat> stat = ProcessStat::read(application.processIdentifier);
    m_watched[application.processIdentifier] =
        Watched{application, -1, stat ? std::optional(stat->startTicks) : std::nullopt, {}};
    ++m_polled;
}

void ProcessExitWatcher::noteWindows(qint64 pid, std::vector<unsigned long> windows) {
    const auto found = m_watched.find(pid);
    if (found != m_watched.end() && found->second.descriptor < 0)
        found->second.windows = std::move(windows);
}

void ProcessExitWatcher::checkPolled(const std::vector<platform::RunningApplication>& listed) {
    std::map<qint64, const platform::RunningApplication*> byPid;
    for (const platform::RunningApplication& application : listed)
        byPid.emplace(application.processIdentifier, &application);
    std::vector<qint64> pids;
    for (const auto& [pid, watched] : m_watched) {
        if (watched.descriptor >= 0)
            continue;
        const auto again = byPid.find(pid);
        const auto& launched = watched.application.launchDate;
        if (again != byPid.end() && launched && again->second->launchDate &&
            std::abs(launched->msecsTo(*again->second->launchDate)) <= kSameStartToleranceMs)
            continue;
        pids.push_back(pid);
    }
    checkEach(pids);
}

void ProcessExitWatcher::clientWindowsChanged(const std::vector<unsigned long>& listed) {
    const std::unordered_set<unsigned long> shown(listed.begin(), listed.end());
    std::vector<qint64> pids;
    std::vector<qint64> lostWindows;
    for (auto& [pid, watched] : m_watched) {
        if (watched.descriptor >= 0 || std::any_of(watched.windows.begin(), watched.windows.end(),
                                                   [&shown](unsigned long window) { return shown.contains(window); }))
            continue;
        pids.push_back(pid);
        if (!watched.windows.empty()) {
            // Followed from now on, then checked with every change as a process without windows is.
            watched.windows.clear();
            lostWindows.push_back(pid);
        }
    }
    checkEach(pids);
    std::erase_if(lostWindows, [this](qint64 pid) { return !m_watched.contains(pid); });
    if (lostWindows.empty())
        return;
    for (const qint64 pid : lostWindows)
        if (std::find(m_followed.begin(), m_followed.end(), pid) == m_followed.end())
            m_followed.push_back(pid);
    // The series starts again for the newcomers; it ends by itself.
    m_followUpsDone = 0;
    m_followUpTimer->start(kFollowUpMilliseconds);
}

bool ProcessExitWatcher::followsUp() const {
    return m_followUpTimer->isActive();
}

void ProcessExitWatcher::followUp() {
    std::erase_if(m_followed, [this](qint64 pid) { return !m_watched.contains(pid); });
    checkEach(m_followed);
    std::erase_if(m_followed, [this](qint64 pid) { return !m_watched.contains(pid); });
    if (m_followed.empty() || ++m_followUpsDone >= kFollowUps) {
        m_followed.clear();
        return;
    }
    m_followUpTimer->start(kFollowUpMilliseconds << m_followUpsDone);
}

void ProcessExitWatcher::checkEach(const std::vector<qint64>& pids) {
    std::vector<qint64> gone;
    for (const qint64 pid : pids)
        if (const auto found = m_watched.find(pid);
            found != m_watched.end() && found->second.descriptor < 0 && !polledStillRuns(pid, found->second))
            gone.push_back(pid);
    // Told after the check: an observer may watch other processes meanwhile.
    for (const qint64 pid : gone)
        ended(pid);
}

bool ProcessExitWatcher::polledStillRuns(qint64 pid, const Watched& watched) const {
    if (!watched.startTicks)
        return m_stillRuns(watched.application);
    // One read of /proc per process and check: the same start is the same process, until it ends.
    const std::optional<ProcessStat> stat = ProcessStat::read(pid);
    if (!stat)
        return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
    return !stat->hasEnded() && stat->startTicks == *watched.startTicks;
}

void ProcessExitWatcher::collectEnded() {
    std::array<epoll_event, 64> events{};
    const int ready = ::epoll_wait(m_poll, events.data(), static_cast<int>(events.size()), 0);
    // More than fit stay ready: the notifier fires again on the next turn.
    for (int index = 0; index < ready; ++index)
        ended(static_cast<qint64>(events[static_cast<std::size_t>(index)].data.u64));
}

void ProcessExitWatcher::ended(qint64 pid) {
    const auto found = m_watched.find(pid);
    if (found == m_watched.end())
        return;
    platform::RunningApplication application = found->second.application;
    // Closing the descriptor takes it out of the poll set.
    if (found->second.descriptor >= 0)
        ::close(found->second.descriptor);
    else
        --m_polled;
    m_watched.erase(found);
    application.terminated = true;
    m_ended(application);
}

} // namespace tessavane::desktop
