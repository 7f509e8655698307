#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessavane::tools {

/// What the scan reads of a process whose name several applications share, to tell which one it belongs to.
struct AmbiguousEvidence {
    QString name;
    /// The executable's path; absent when it cannot be read.
    std::optional<QString> path;
    /// The argument text (executable path and arguments, never the environment); absent when it cannot be read.
    std::optional<QString> arguments;
    /// The executable paths of its ancestors, nearest first, leaving out those that cannot be read.
    QStringList ancestorPaths;

    bool operator==(const AmbiguousEvidence&) const = default;
};

} // namespace tessavane::tools
