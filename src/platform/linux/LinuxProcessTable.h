#pragma once

#include "platform/api/ProcessTable.h"

namespace tessavane::desktop {

/// The process table read from /proc. The parts of one reading never mix two processes: an entry is its stat file and
/// its folder's owner read as one (`readProcStat`), every other reading opens the process's folder once and reads
/// through it. Another user's process gives what the system shows of it (its status, not its
/// executable or arguments).
class LinuxProcessTable final : public platform::ProcessTable {
public:
    LinuxProcessTable();
    ~LinuxProcessTable() override;
    LinuxProcessTable(const LinuxProcessTable&) = delete;
    LinuxProcessTable& operator=(const LinuxProcessTable&) = delete;

    std::vector<qint64> processIds() override;
    std::optional<platform::ProcessEntry> entry(qint64 pid) override;
    /// The stat file and the folder's owner alone: the executable is never read, whatever the name.
    std::optional<platform::ProcessIdentity> identity(qint64 pid) override;
    std::optional<QString> executablePath(qint64 pid) override;
    std::optional<QString> argumentText(qint64 pid) override;
    /// From DISPLAY and WAYLAND_DISPLAY in `/proc/PID/environ`, against this program's DISPLAY; unknown when the
    /// environment cannot be read (another user's process, one that forbids inspection, one that has ended).
    platform::ProcessDisplay display(qint64 pid) override;
    /// A Flatpak sandbox's `/.flatpak-info` (read through `/proc/PID/root`), else the control groups of
    /// `/proc/PID/cgroup`, else an executable under `/snap/NAME/`, all through the one folder of the process.
    std::optional<platform::ApplicationSandbox> sandbox(qint64 pid) override;
    std::optional<platform::ProcessFootprint> footprint(qint64 pid) override;
    std::optional<platform::ProcessTaskReading> taskReading(qint64 pid) override;
    platform::ProcessIdentity currentProcess() override;

private:
    /// /proc, held open: the entries' paths are looked up from it.
    int m_procFolder;
    quint64 m_ticksPerSecond;
    quint64 m_pageSize;
};

} // namespace tessavane::desktop
