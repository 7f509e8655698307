/*
 * Turns the kernel's text in /proc into a process's state and start date. A date joins two
 * readings, the boot time from /proc/stat and the ticks since boot from the process's own stat
 * line, and either one missing leaves no date. The parsing and the arithmetic take plain values,
 * apart from the reading of files.
 */
#include "ProcessStat.h"

#include "ProcDirectory.h"
#include "ProcFileFormats.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace tessavane::desktop {

std::optional<ProcessStat> ProcessStat::parse(const QByteArray& line) {
    const auto stat = procfiles::parseStat(std::string_view(line.constData(), static_cast<size_t>(line.size())));
    if (!stat)
        return std::nullopt;
    return ProcessStat{stat->state, stat->startTime};
}

std::optional<ProcessStat> ProcessStat::read(qint64 pid) {
    const std::optional<QByteArray> line = ProcDirectory(pid).read("stat");
    return line ? parse(*line) : std::nullopt;
}

std::optional<qint64> ProcessStat::parseBootTime(const QByteArray& procStat) {
    for (const QByteArray& line : procStat.split('\n')) {
        // The blank belongs to the match, so the number starts at offset 6. The first such line
        // decides, even when its number is malformed.
        if (!line.startsWith("btime "))
            continue;
        bool ok = false;
        const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
        return ok ? std::optional(seconds) : std::nullopt;
    }
    return std::nullopt;
}

QDateTime ProcessStat::startDate(qint64 bootTime, quint64 startTicks, long ticksPerSecond) {
    // `sysconf` gives -1 on failure; the fallback also keeps the division below from dividing by
    // zero.
    const auto perSecond = static_cast<quint64>(ticksPerSecond > 0 ? ticksPerSecond : 100);
    // Whole seconds and the remainder are scaled apart, so that a large tick count is not
    // multiplied by 1000. At 100 ticks a second, 12345 ticks give 123000 + 450 = 123450 ms.
    const auto milliseconds =
        static_cast<qint64>(startTicks / perSecond * 1000 + startTicks % perSecond * 1000 / perSecond);
    return QDateTime::fromMSecsSinceEpoch(bootTime * 1000 + milliseconds, Qt::UTC);
}

std::optional<qint64> ProcessStat::bootTime() {
    QFile file(QStringLiteral("/proc/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseBootTime(file.readAll());
}

std::optional<QDateTime> ProcessStat::launchDate(qint64 pid) {
    return launchDate(pid, bootTime());
}

std::optional<QDateTime> ProcessStat::launchDate(qint64 pid, std::optional<qint64> bootTime) {
    if (!bootTime)
        return std::nullopt;
    const std::optional<ProcessStat> stat = read(pid);
    if (!stat)
        return std::nullopt;
    return startDate(*bootTime, stat->startTicks, ::sysconf(_SC_CLK_TCK));
}

} // namespace tessavane::desktop
