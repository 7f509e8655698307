#pragma once

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace tessavane::test {

/// While it lives, no file of this process may grow beyond the given size, and SIGXFSZ is ignored: a write past the
/// limit stops short or fails with EFBIG, as it would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

/// The exit code of a process stopped by `endProcessOnceAFileGrowsBeyond`.
constexpr int kEndedWhileWriting = 75;

/// For a child process: ends it at once, with `kEndedWhileWriting`, as soon as it writes a file beyond the given
/// size, the way a crash or a kill in the middle of a save would.
inline void endProcessOnceAFileGrowsBeyond(rlim_t bytes) {
    std::signal(SIGXFSZ, [](int) { _exit(kEndedWhileWriting); });
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace tessavane::test
