#pragma once

#include "AppSwitcherSpaceGroup.h"

#include "platform/api/Desktops.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/Windows.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tessavane::tools {

/// One desktop as the switcher names it.
struct SpaceInfo {
    quint64 id = 0;
    /// 1-based on its own display; 0 for a full-screen space.
    int spaceNumber = 0;
    /// The current desktop of its display.
    bool isCurrent = false;
    bool isFullscreen = false;
    /// "Fullscreen", or "Desktop " and the number.
    QString name;

    bool operator==(const SpaceInfo&) const = default;
};

/// Every display's desktops in the window server's order, and the current desktop of the last display that reports
/// one.
struct SpacesReading {
    std::vector<SpaceInfo> spaces;
    std::optional<quint64> currentSpaceID;
};

/// Reads and names the desktops of every display; empty when the window server does not answer.
SpacesReading getSpaces(platform::Desktops& desktops);

/// Whether `a` comes before `b` in the switcher: the more recently used first (applications absent from `mruPIDs`
/// after every listed one), then the more recently launched, then by name in code-point order.
bool isOrderedBeforeMRU(const platform::RunningApplication& a, const platform::RunningApplication& b,
                        const std::vector<qint64>& mruPIDs);

/// Sorts the applications (stable) by `isOrderedBeforeMRU`.
void sortByMRU(std::vector<platform::RunningApplication>& apps, const std::vector<qint64>& mruPIDs);

/// What grouping by desktop reads.
struct DesktopGroupingServices {
    platform::Desktops& desktops;
    platform::Windows& windows;
};

/// The applications that show a window, grouped by the desktop that holds their windows, in the window server's
/// order of displays and desktops; one "All Apps" group when the window server reports no desktops. Hidden and
/// terminated applications and this program (`ownBundleIdentifier`, compared as optionals) are left out.
std::vector<AppSwitcherSpaceGroup> groupAppsBySpace(const DesktopGroupingServices& services,
                                                    const std::vector<platform::RunningApplication>& apps,
                                                    const std::vector<qint64>& mruPIDs,
                                                    const std::optional<QString>& ownBundleIdentifier,
                                                    QHash<qint64, std::vector<qint64>>* windowsByProcessOut = nullptr);

} // namespace tessavane::tools
