#include "LinuxProcessSignals.h"

#include "platform/linux/proc/ProcDirectory.h"
#include "platform/linux/proc/ProcFileFormats.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <string_view>
#include <unistd.h>

// glibc 2.36 declares these functions without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

namespace tessavane::desktop {

using platform::SignalOutcome;

namespace {

// A process descriptor polls readable once its process has ended (a zombie included).
bool processSignalsHasExited(int pidfd) {
    pollfd request{pidfd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&request, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (request.revents & POLLIN) != 0;
}

int processSignalsNumber(platform::ProcessSignal signal) {
    switch (signal) {
    case platform::ProcessSignal::probe:
        return 0;
    case platform::ProcessSignal::terminate:
        return SIGTERM;
    case platform::ProcessSignal::kill:
        return SIGKILL;
    }
    return 0;
}

class ProcessSignalsDescriptor {
public:
    explicit ProcessSignalsDescriptor(int fd) : m_fd(fd) {}
    ~ProcessSignalsDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProcessSignalsDescriptor(const ProcessSignalsDescriptor&) = delete;
    ProcessSignalsDescriptor& operator=(const ProcessSignalsDescriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

SignalOutcome LinuxProcessSignals::signal(const platform::ProcessIdentity& process, platform::ProcessSignal signal) {
    if (process.pid <= 0)
        return SignalOutcome::refused;
    const ProcessSignalsDescriptor held(::pidfd_open(static_cast<pid_t>(process.pid), 0));
    if (held.fd() < 0)
        return errno == ESRCH ? SignalOutcome::ended : SignalOutcome::refused;

    // Read who runs under the id now; while the held process lives, that is the held process.
    const ProcDirectory directory(process.pid);
    const auto text = directory.read("stat");
    const auto stat =
        text ? procfiles::parseStat(std::string_view(text->constData(), static_cast<std::size_t>(text->size())))
             : std::nullopt;
    const auto owner = directory.owner();
    if (processSignalsHasExited(held.fd()))
        return SignalOutcome::ended;
    if (!stat || !owner)
        return SignalOutcome::refused;
    // Another process under the same id: the one named has ended.
    if (stat->startTime != process.startTime)
        return SignalOutcome::ended;
    if (static_cast<quint32>(*owner) != process.uid)
        return SignalOutcome::refused;

    if (::pidfd_send_signal(held.fd(), processSignalsNumber(signal), nullptr, 0) == 0)
        return SignalOutcome::sent;
    return errno == ESRCH ? SignalOutcome::ended : SignalOutcome::refused;
}

} // namespace tessavane::desktop
