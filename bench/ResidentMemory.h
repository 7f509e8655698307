#pragma once

#include <QFile>
#include <QList>

#include <unistd.h>

namespace tessavane::bench {

/// This process's resident memory in MB, from /proc/self/statm; 0 where it cannot be read.
inline double ownResidentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0;
}

} // namespace tessavane::bench
