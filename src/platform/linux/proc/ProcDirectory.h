#pragma once

#include <QByteArray>

#include <optional>
#include <sys/types.h>

namespace tessavane::desktop {

/// One process's folder under /proc, held open. Every reading goes through the open folder, so readings made
/// through one `ProcDirectory` all concern the same process: once it has ended they fail, even when its id has
/// been given to another process meanwhile. Not copyable; closes the folder when destroyed.
class ProcDirectory {
public:
    explicit ProcDirectory(qint64 pid);
    ~ProcDirectory();
    ProcDirectory(const ProcDirectory&) = delete;
    ProcDirectory& operator=(const ProcDirectory&) = delete;

    /// Whether the folder could be opened (the process existed).
    bool isOpen() const { return m_fd >= 0; }
    /// The folder's owner: the user the process runs as.
    std::optional<uid_t> owner() const;
    /// The whole content of one of its files ("stat", "cmdline"); absent when it cannot be read.
    std::optional<QByteArray> read(const char* name) const;
    /// The content of a regular file reached through the folder ("root/.flatpak-info": a file of the process's own
    /// root), as long as it is no larger than `limit` bytes. The process may have made the file: anything but a regular
    /// file (a named pipe, which would block, a device, a link as the last part) is not read, nor a larger file.
    std::optional<QByteArray> readRegularFile(const char* name, qsizetype limit) const;
    /// The target of one of its links ("exe"); absent when it cannot be read.
    std::optional<QByteArray> readLink(const char* name) const;

private:
    int m_fd = -1;
};

} // namespace tessavane::desktop
