#pragma once

#include "ProcFileFormats.h"

#include <QByteArray>

#include <optional>
#include <sys/types.h>

namespace tessavane::desktop {

/// One reading of a process's stat file with the user it runs as, both of the same process.
struct ProcStatReading {
    ProcStat stat;
    /// The owner of the process's folder: the user it runs as.
    uid_t owner = 0;
    /// The executable's path, when it was asked for and could be read.
    std::optional<QByteArray> executablePath;
};

/// Reads `/proc/PID/stat` and the owner of `/proc/PID` in four system calls, with `procFolder` a descriptor of /proc
/// held open: the file is opened, the folder's owner looked up by its path, the file read once and closed. The read
/// succeeds only while the process that the file was opened for still holds its id, which it then held at the look-up
/// as well, so the owner is never another process's that was given the id meanwhile. When `wantsExecutable` answers yes
/// for the fields read, the `exe` link is read too, and confirmed the same way by reading the file again. Absent when
/// the process has ended or cannot be read.
std::optional<ProcStatReading> readProcStat(int procFolder, qint64 pid,
                                            bool (*wantsExecutable)(const ProcStat&) = nullptr);

} // namespace tessavane::desktop
