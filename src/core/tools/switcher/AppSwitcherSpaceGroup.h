#pragma once

#include "platform/api/RunningApplication.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessavane::tools {

/// One desktop's group of applications in the switcher.
struct AppSwitcherSpaceGroup {
    /// "space_" and the desktop's id, or "all" for the one group of a desktop that reports no desktops.
    QString id;
    std::optional<quint64> spaceID;
    QString spaceName;
    bool isCurrent = false;
    std::vector<platform::RunningApplication> apps;

    /// Groups are the same when their ids are and their applications carry the same process ids in the same order.
    bool operator==(const AppSwitcherSpaceGroup& other) const {
        if (id != other.id || apps.size() != other.apps.size())
            return false;
        for (size_t index = 0; index < apps.size(); ++index)
            if (apps[index].processIdentifier != other.apps[index].processIdentifier)
                return false;
        return true;
    }
};

} // namespace tessavane::tools
