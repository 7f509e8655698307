#pragma once

#include "platform/api/ProcessTable.h"

#include <QString>

#include <optional>

namespace tessavane::tools {

/// One process the cleaner offers to end. The three figures are all present or all absent (the usage could not be
/// read).
struct ResidualProcess {
    qint64 id = 0;
    /// The name shown in the list.
    QString name;
    /// The application it is attributed to: the heading of its group.
    QString parentApp;
    std::optional<quint64> memoryBytes;
    std::optional<quint64> cpuTimeMs;
    std::optional<quint64> idleWakeups;
    /// The process as it was read at the scan: whatever later acts on it checks that the id still names this one.
    platform::ProcessIdentity identity;

    bool operator==(const ResidualProcess&) const = default;
};

} // namespace tessavane::tools
