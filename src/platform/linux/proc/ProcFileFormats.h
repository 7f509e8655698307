#pragma once

#include "platform/api/ApplicationSandbox.h"
#include "platform/api/MemoryStatistics.h"
#include "platform/api/ProcessTable.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace tessavane::desktop {

/// The fields of `/proc/PID/stat` that the program reads.
struct ProcStat {
    /// The kernel's name of the process: at most 15 bytes, cut short without a mark.
    QByteArray comm;
    /// The state letter: R, S, D, Z, T and so on.
    char state = 0;
    qint64 parent = 0;
    /// Processor time in user and kernel mode, in clock ticks.
    quint64 userTicks = 0;
    quint64 systemTicks = 0;
    /// When the process started, in clock ticks after boot.
    quint64 startTime = 0;
    /// Whether it is one of the kernel's own threads, which run no executable.
    bool kernelThread = false;
};

/// The readers of the kernel's process and memory files. Pure functions over the files' text, so that they are
/// tested without the files.
namespace procfiles {

/// Parses `/proc/PID/stat`. The name stands in parentheses and may hold blanks and parentheses itself, so the fields
/// are read after the last ")". Absent when the text is not of that form.
std::optional<ProcStat> parseStat(std::string_view text);

/// Whether the kernel may have cut the process's name short, so that the executable's file name is worth reading:
/// a name of 15 bytes (the most the kernel keeps) of a process that runs an executable.
bool nameMayBeCutShort(const ProcStat& stat);

/// The process's name: its kernel name, or the executable's file name when the kernel name is 15 bytes long (the
/// most the kernel keeps) and begins that file name, so that long names are not cut short.
QString processName(const QByteArray& comm, const std::optional<QByteArray>& executablePath);

/// The argument text: the executable path, then the arguments of `/proc/PID/cmdline` (zero-separated), every zero
/// byte a blank; decoded as UTF-8 with invalid sequences replaced.
QString argumentText(const QByteArray& executablePath, const QByteArray& commandLine);

/// Whether two X display names ("[host]:number[.screen]") name the same server: the screen does not count, and no
/// host is the local socket, as "unix" is. A name of another form is compared as it stands.
bool sameXDisplay(const QByteArray& a, const QByteArray& b);

/// Where a process shows its windows, from its environment block (`/proc/PID/environ`: "NAME=value" items, each
/// ended by a zero byte) and this program's X display: a Wayland display, or an X display other than `ownDisplay`, is
/// another display; neither is none. Only WAYLAND_DISPLAY and DISPLAY are looked at.
platform::ProcessDisplay displayOf(const QByteArray& environment, const QByteArray& ownDisplay);

/// The Flatpak application a sandbox's `/.flatpak-info` names: `name=` of its `[Application]` group. Absent when
/// the text names none.
std::optional<QString> flatpakApplicationOf(const QByteArray& flatpakInfo);

/// The sandbox the control groups of `/proc/PID/cgroup` ("hierarchy:controllers:path" lines) put the process in: a
/// Flatpak application's scope (a folder "app-flatpak-ID-NUMBER.scope") or a Snap's ("snap.NAME.APP…"), as the
/// package systems name the groups they start their applications in. Absent when no group is one of those.
std::optional<platform::ApplicationSandbox> sandboxOfControlGroups(const QByteArray& controlGroups);

/// The Snap whose files the executable is one of: NAME of an absolute path "/snap/NAME/…" (never "bin", the
/// folder of the launchers). Absent for any other path.
std::optional<QString> snapOfExecutable(const QByteArray& executablePath);

/// The anonymous memory of a process from `/proc/PID/status`: RssAnon plus VmSwap (0 when missing), in bytes.
/// Absent without RssAnon (kernel threads, zombies).
std::optional<quint64> footprintBytes(std::string_view status);

/// The resident pages of `/proc/PID/statm` (its second field).
std::optional<quint64> residentPages(std::string_view statm);

/// Clock ticks in milliseconds.
quint64 ticksToMilliseconds(quint64 ticks, quint64 ticksPerSecond);

/// The page counts of `/proc/meminfo` (kB figures turned into pages of `pageSize` bytes): free = MemFree,
/// external = Active(file) + Inactive(file), internal = AnonPages, wired = Unevictable + KernelStack + PageTables +
/// SUnreclaim, compressor = Zswap; speculative and purgeable 0. MemFree, Active(file), Inactive(file) and AnonPages
/// must be present; the others count 0 when missing. Absent when a required line is missing or the page size is 0.
std::optional<platform::MemoryPageCounts> parseMeminfo(std::string_view text, quint64 pageSize);

} // namespace procfiles

} // namespace tessavane::desktop
