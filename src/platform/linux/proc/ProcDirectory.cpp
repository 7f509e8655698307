/*
 * Wraps a descriptor of one /proc folder: the constructor opens it, the readings resolve their
 * names against it, and the destructor closes it. A failed open is not reported on the spot; it
 * leaves m_fd at -1, and each reading then returns nothing before making a system call. The
 * readings change no member, so they can be made in any order.
 */
#include "ProcDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavane::desktop {

ProcDirectory::ProcDirectory(qint64 pid) {
    if (pid <= 0)
        return;
    const std::string path = "/proc/" + std::to_string(pid);
    m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

ProcDirectory::~ProcDirectory() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<uid_t> ProcDirectory::owner() const {
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
        return std::nullopt;
    return status.st_uid;
}

std::optional<QByteArray> ProcDirectory::read(const char* name) const {
    if (m_fd < 0)
        return std::nullopt;
    const int fd = ::openat(m_fd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // The kernel's files report no size: read to the end.
    QByteArray content;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<qsizetype>(got));
    }
    ::close(fd);
    return content;
}

std::optional<QByteArray> ProcDirectory::readRegularFile(const char* name, qsizetype limit) const {
    if (m_fd < 0)
        return std::nullopt;
    // O_NONBLOCK matters before fstat can look at the file: opening a named pipe would otherwise
    // wait for a writer. O_NOFOLLOW refuses a link only as the last part, so "root" in
    // "root/.flatpak-info" is still followed.
    const int fd = ::openat(m_fd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > limit) {
        ::close(fd);
        return std::nullopt;
    }
    // The spare byte tells a full file from one that is too large: with a limit of 100, a file of
    // 100 bytes fills 100 of 101 and is accepted, while one that has grown fills 101 and is
    // refused.
    QByteArray content(limit + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < content.size()) {
        const ssize_t got = ::read(fd, content.data() + filled, static_cast<size_t>(content.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0)
                filled = -1;
            break;
        }
        filled += got;
    }
    ::close(fd);
    // A read that failed, or a file that grew past the limit since it was looked at.
    if (filled < 0 || filled > limit)
        return std::nullopt;
    content.truncate(filled);
    return content;
}

std::optional<QByteArray> ProcDirectory::readLink(const char* name) const {
    if (m_fd < 0)
        return std::nullopt;
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(m_fd, name, target.data(), static_cast<size_t>(target.size()));
    // readlinkat cuts a long target without an error, so a completely filled buffer may hold only
    // part of the path and is refused.
    if (length <= 0 || length >= target.size())
        return std::nullopt;
    target.truncate(static_cast<qsizetype>(length));
    return target;
}

} // namespace tessavane::desktop
