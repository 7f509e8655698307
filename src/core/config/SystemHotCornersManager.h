#pragma once

#include "CornerPosition.h"
#include "SystemHotCornerAction.h"
#include "core/common/Published.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/PreferenceDomains.h"
#include "platform/api/RunningApplications.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tessavane {

/// The corners that the system's own hot corners use, and what each does there.
using OccupiedCorners = std::map<CornerPosition::Corner, SystemHotCornerAction>;

/// One fresh read of the Dock's hot-corner settings and of the running desktop's own hot corners; where both name a
/// corner, the desktop's reading is kept.
OccupiedCorners readSystemHotCorners(platform::PreferenceDomains& domains);

/// Opens the settings pane where the user changes the system's hot corners.
void openDesktopAndDockSettings(platform::Launcher& launcher);

/// Reads the system's hot-corner settings and keeps the answer twice: published for screens and subscribers, and
/// behind a lock for any caller at any moment. A corner is taken exactly when it is a key of the map.
class SystemHotCornersManager {
public:
    /// Reads the settings at once and again whenever an application becomes active or the desktop announces a change
    /// of its hot corners.
    SystemHotCornersManager(platform::MainQueue& mainQueue, platform::PreferenceDomains& domains,
                            platform::RunningApplications& runningApplications);
    /// The process-wide reader, wired from the registry.
    static SystemHotCornersManager& shared();

    /// Re-reads the settings and replaces both maps; the published map is assigned (and announced) every time.
    void refresh();

    /// The published map, changed only on the main thread.
    Published<OccupiedCorners> occupiedCorners;

    /// What occupies the position, read under the lock for this one look-up.
    std::optional<SystemHotCornerAction> occupant(CornerPosition::Corner position) const;
    bool isOccupied(CornerPosition::Corner position) const { return occupant(position).has_value(); }

private:
    platform::MainQueue& m_mainQueue;
    platform::PreferenceDomains& m_domains;
    // A refresh off the main thread publishes through the main queue only while this lives. It is not a weak pointer
    // to the manager, which has none yet while its constructor runs the first refresh.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    mutable std::mutex m_lock;
    OccupiedCorners m_cachedOccupied;
    std::vector<platform::Subscription> m_cancellables;
};

} // namespace tessavane
