#pragma once

#include "platform/api/Workspace.h"

#include <QString>

#include <functional>
#include <optional>

namespace tessavane {

/// The name the desktop shows the application at a path under; absent where the path's own file name stands for it.
using ApplicationNames = std::function<std::optional<QString>(const QString& applicationPath)>;

/// The workspace's names. The workspace must outlive what holds them.
inline ApplicationNames applicationNamesOf(const platform::Workspace& workspace) {
    return [&workspace](const QString& path) { return workspace.applicationName(path); };
}

} // namespace tessavane
