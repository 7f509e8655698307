#pragma once

#include <array>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tessavane::test {

/// Makes file permissions bind the calling thread while the object lives, also for the superuser: the capabilities
/// that pass over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave the thread's effective set and come back
/// afterwards. Capabilities belong to a thread, so other threads keep theirs. Without them it does nothing.
class ScopedPermissionChecks {
public:
    ScopedPermissionChecks() {
        if (::syscall(SYS_capget, &m_header, m_saved.data()) != 0)
            return;
        std::array<__user_cap_data_struct, 2> reduced = m_saved;
        reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_changed = ::syscall(SYS_capset, &m_header, reduced.data()) == 0;
    }
    ~ScopedPermissionChecks() {
        if (m_changed)
            ::syscall(SYS_capset, &m_header, m_saved.data());
    }
    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

    /// Whether file permissions bind this thread now: always for another user, for the superuser once the two
    /// capabilities are gone.
    bool active() const { return ::geteuid() != 0 || m_changed; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, 2> m_saved{};
    bool m_changed = false;
};

} // namespace tessavane::test
