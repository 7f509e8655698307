#pragma once

#include "platform/api/RunningApplication.h"

#include <csignal>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::test {

// Children that wait for a signal; killed and collected at the end.
class IdleChildren {
public:
    explicit IdleChildren(int count) {
        for (int index = 0; index < count; ++index) {
            const pid_t pid = ::fork();
            if (pid == 0)
                for (;;)
                    ::pause();
            m_pids.push_back(pid);
        }
    }
    ~IdleChildren() {
        for (const pid_t pid : m_pids) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    IdleChildren(const IdleChildren&) = delete;
    IdleChildren& operator=(const IdleChildren&) = delete;

    platform::RunningApplication application(int index) const {
        platform::RunningApplication application;
        application.processIdentifier = m_pids.at(static_cast<std::size_t>(index));
        return application;
    }
    // Ends the child and waits until it has ended, leaving it uncollected (a zombie, as a process whose parent has
    // not looked yet).
    void end(int index) const {
        const pid_t pid = m_pids.at(static_cast<std::size_t>(index));
        ::kill(pid, SIGKILL);
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    }

    const std::vector<pid_t>& pids() const { return m_pids; }

private:
    std::vector<pid_t> m_pids;
};

} // namespace tessavane::test
