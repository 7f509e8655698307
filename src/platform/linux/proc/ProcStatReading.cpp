#include "ProcStatReading.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavane::desktop {

namespace {

class ProcStatDescriptor {
public:
    ProcStatDescriptor(int folder, const char* path) : m_fd(::openat(folder, path, O_RDONLY | O_CLOEXEC)) {}
    ~ProcStatDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProcStatDescriptor(const ProcStatDescriptor&) = delete;
    ProcStatDescriptor& operator=(const ProcStatDescriptor&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

ssize_t procStatReadAt(int fd, char* buffer, std::size_t size, off_t offset) {
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, size, offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

std::optional<ProcStatReading> readProcStat(int procFolder, qint64 pid, bool (*wantsExecutable)(const ProcStat&)) {
    if (pid <= 0)
        return std::nullopt;
    // "<pid>" in /proc, then the file's name after it.
    char path[48] = {};
    const auto written = std::to_chars(path, path + 32, pid);
    if (written.ec != std::errc())
        return std::nullopt;
    char* const folderEnd = written.ptr;
    std::memcpy(folderEnd, "/stat", sizeof "/stat");

    const ProcStatDescriptor file(procFolder, path);
    if (file.fd() < 0)
        return std::nullopt;
    // The folder's owner, not the file's: a process that may not be dumped has its files owned by root, while its
    // folder always shows the user it runs as.
    *folderEnd = '\0';
    struct stat folder {};
    if (::fstatat(procFolder, path, &folder, 0) != 0)
        return std::nullopt;

    // The kernel gives the whole file in one read when it fits; it reports no size, so a full buffer reads on.
    char buffer[4096];
    ssize_t got = procStatReadAt(file.fd(), buffer, sizeof buffer, 0);
    if (got <= 0)
        return std::nullopt;
    QByteArray longer;
    if (static_cast<std::size_t>(got) == sizeof buffer) {
        longer.append(buffer, static_cast<qsizetype>(got));
        while ((got = procStatReadAt(file.fd(), buffer, sizeof buffer, longer.size())) > 0)
            longer.append(buffer, static_cast<qsizetype>(got));
        if (got < 0)
            return std::nullopt;
    }
    const std::string_view text = longer.isEmpty()
                                      ? std::string_view(buffer, static_cast<std::size_t>(got))
                                      : std::string_view(longer.constData(), static_cast<std::size_t>(longer.size()));
    auto stat = procfiles::parseStat(text);
    if (!stat)
        return std::nullopt;

    ProcStatReading reading{std::move(*stat), folder.st_uid, std::nullopt};
    if (wantsExecutable && wantsExecutable(reading.stat)) {
        std::memcpy(folderEnd, "/exe", sizeof "/exe");
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t length = ::readlinkat(procFolder, path, target.data(), static_cast<std::size_t>(target.size()));
        char probe = 0;
        // Read by its path, the link is this process's only while the file still reads.
        if (length > 0 && length < target.size() && procStatReadAt(file.fd(), &probe, 1, 0) == 1) {
            target.truncate(static_cast<qsizetype>(length));
            reading.executablePath = std::move(target);
        }
    }
    return reading;
}

} // namespace tessavane::desktop
