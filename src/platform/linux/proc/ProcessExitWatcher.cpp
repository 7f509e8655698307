#include "ProcessExitWatcher.h"

#include <QSocketNotifier>

#include <array>

#include <sys/epoll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tessavane::desktop {

namespace {

int openExitDescriptor(qint64 pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    (void)pid;
    return -1;
#endif
}

} // namespace

ProcessExitWatcher::ProcessExitWatcher(Ended ended)
    : m_ended(std::move(ended))
    , m_poll(::epoll_create1(EPOLL_CLOEXEC)) {
    if (m_poll < 0)
        return;
    // One descriptor for the event loop however many processes are watched: each turn of the loop polls it alone.
    m_notifier = std::make_unique<QSocketNotifier>(m_poll, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { collectEnded(); });
}

ProcessExitWatcher::~ProcessExitWatcher() {
    m_notifier.reset();
    for (auto& [pid, watched] : m_watched)
        ::close(watched.descriptor);
    if (m_poll >= 0)
        ::close(m_poll);
}

void ProcessExitWatcher::watch(const platform::RunningApplication& application,
                               const std::function<bool(const platform::RunningApplication&)>& stillRuns) {
    const qint64 pid = application.processIdentifier;
    if (m_poll < 0 || pid <= 0 || m_watched.count(pid) > 0)
        return;
    const int descriptor = openExitDescriptor(pid);
    if (descriptor < 0)
        return;
    // Opened first, checked second: a descriptor opened on a successor that got the number would be dropped here.
    if (!stillRuns(application)) {
        ::close(descriptor);
        return;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = static_cast<quint64>(pid);
    if (::epoll_ctl(m_poll, EPOLL_CTL_ADD, descriptor, &event) != 0) {
        ::close(descriptor);
        return;
    }
    m_watched[pid] = Watched{application, descriptor};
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
    ::close(found->second.descriptor);
    m_watched.erase(found);
    application.terminated = true;
    m_ended(application);
}

} // namespace tessavane::desktop
