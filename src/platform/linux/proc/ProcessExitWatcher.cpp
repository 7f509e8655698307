#include "ProcessExitWatcher.h"

#include <QSocketNotifier>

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

ProcessExitWatcher::ProcessExitWatcher(Ended ended) : m_ended(std::move(ended)) {}

ProcessExitWatcher::~ProcessExitWatcher() {
    for (auto& [pid, watched] : m_watched) {
        watched.notifier.reset();
        ::close(watched.descriptor);
    }
}

void ProcessExitWatcher::watch(const platform::RunningApplication& application,
                               const std::function<bool(const platform::RunningApplication&)>& stillRuns) {
    const qint64 pid = application.processIdentifier;
    if (pid <= 0 || m_watched.count(pid) > 0)
        return;
    const int descriptor = openExitDescriptor(pid);
    if (descriptor < 0)
        return;
    // Opened first, checked second: a descriptor opened on a successor that got the number would be dropped here.
    if (!stillRuns(application)) {
        ::close(descriptor);
        return;
    }
    Watched& watched = m_watched[pid];
    watched.application = application;
    watched.descriptor = descriptor;
    watched.notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(watched.notifier.get(), &QSocketNotifier::activated, watched.notifier.get(),
                     [this, pid] { ended(pid); });
}

void ProcessExitWatcher::ended(qint64 pid) {
    const auto found = m_watched.find(pid);
    if (found == m_watched.end())
        return;
    platform::RunningApplication application = found->second.application;
    found->second.notifier->setEnabled(false);
    // The notifier is inside its own signal: it is released on a later turn.
    found->second.notifier.release()->deleteLater();
    ::close(found->second.descriptor);
    m_watched.erase(found);
    application.terminated = true;
    m_ended(application);
}

} // namespace tessavane::desktop
