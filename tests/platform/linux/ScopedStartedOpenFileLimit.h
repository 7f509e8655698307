#pragma once

#include "platform/linux/proc/ChildStart.h"

#include <algorithm>
#include <sys/resource.h>

namespace tessavane::desktop::testing {

/// Makes the programs started from here get a soft limit of open files below the one in force (as if this program had
/// been started with it and raised it since), and puts the recorded one back when it goes, whatever the test did.
class ScopedStartedOpenFileLimit {
public:
    ScopedStartedOpenFileLimit() : m_before(ChildStart::keptOpenFileLimit()) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        m_started = std::min<rlim_t>(limit.rlim_cur - 1, 1000);
        ChildStart::setKeptOpenFileLimit(m_started);
    }
    ~ScopedStartedOpenFileLimit() { ChildStart::setKeptOpenFileLimit(m_before); }
    ScopedStartedOpenFileLimit(const ScopedStartedOpenFileLimit&) = delete;
    ScopedStartedOpenFileLimit& operator=(const ScopedStartedOpenFileLimit&) = delete;

    rlim_t started() const { return m_started; }

private:
    rlim_t m_before;
    rlim_t m_started = 0;
};

} // namespace tessavane::desktop::testing
