#pragma once

#include "platform/api/Launcher.h"

#include <QString>

#include <functional>
#include <optional>

namespace tessavane {

/// The name the desktop shows the application at a path under; absent where the path's own file name stands for it.
using ApplicationNames = std::function<std::optional<QString>(const QString& applicationPath)>;

/// The launcher's names. The launcher must outlive what holds them.
inline ApplicationNames applicationNamesOf(const platform::Launcher& launcher) {
    return [&launcher](const QString& path) { return launcher.applicationName(path); };
}

} // namespace tessavane
