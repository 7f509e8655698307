/*
 * Answers from two sources, sysconf for the size of the machine and a fresh read of /proc/meminfo
 * for the page counts, both worked out with the page size taken once at construction.
 */
#include "LinuxMemoryStatistics.h"

#include "platform/linux/proc/ProcFileFormats.h"

#include <QFile>

#include <string_view>
#include <unistd.h>

namespace tessavane::desktop {

LinuxMemoryStatistics::LinuxMemoryStatistics() : m_pageSize(static_cast<quint64>(sysconf(_SC_PAGESIZE))) {}

quint64 LinuxMemoryStatistics::physicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    // sysconf gives -1 on failure, which would turn into a huge number as unsigned, so 0 stands
    // for an unknown size.
    return pages > 0 ? static_cast<quint64>(pages) * m_pageSize : 0;
}

std::optional<platform::MemoryPageCounts> LinuxMemoryStatistics::pageCounts() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    return procfiles::parseMeminfo(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                   m_pageSize);
}

} // namespace tessavane::desktop
