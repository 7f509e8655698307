#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace tessavane::desktop {

/// What the kernel says of a process in /proc/PID/stat that the program needs: its state and when it started.
struct ProcessStat {
    /// The state letter (field 3): 'R', 'S', 'Z' for a zombie waiting for its parent, 'X' when dead, ...
    char state = 0;
    /// The start time (field 22), in clock ticks since the machine booted.
    quint64 startTicks = 0;

    /// Whether the process has ended, though its entry may remain until its parent collects it.
    bool hasEnded() const { return state == 'Z' || state == 'X' || state == 'x'; }

    /// Reads the fields from one line of /proc/PID/stat. The command name (field 2) is in parentheses and may hold
    /// blanks and parentheses itself, so the fields after it are counted from its last ')'. None when malformed.
    static std::optional<ProcessStat> parse(const QByteArray& line);
    /// Reads /proc/PID/stat; none when the process does not exist (or /proc cannot be read).
    static std::optional<ProcessStat> read(qint64 pid);

    /// The boot time, in seconds since the epoch, from the "btime" line of /proc/stat's text; none without one.
    static std::optional<qint64> parseBootTime(const QByteArray& procStat);
    /// The start of a process that started `startTicks` after the boot at `bootTime` (seconds since the epoch), at
    /// `ticksPerSecond`; in UTC, to the millisecond.
    static QDateTime startDate(qint64 bootTime, quint64 startTicks, long ticksPerSecond);
    /// The boot time from /proc/stat; none when it cannot be read. The kernel builds that file anew at each read, with
    /// figures of every processor, so a reading of many processes reads it once.
    static std::optional<qint64> bootTime();
    /// When the process started, from /proc; none when it does not exist or /proc cannot be read.
    static std::optional<QDateTime> launchDate(qint64 pid);
    /// As above, with the boot time already read; none without one.
    static std::optional<QDateTime> launchDate(qint64 pid, std::optional<qint64> bootTime);
};

} // namespace tessavane::desktop
