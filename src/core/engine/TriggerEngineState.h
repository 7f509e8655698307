#pragma once

#include "core/common/Published.h"
#include "core/config/ActionSet.h"
#include "core/views/SoundEffect.h"
#include "platform/api/EventMonitors.h"
#include "platform/api/Subscription.h"
#include "platform/api/TaskHandle.h"

#include <QByteArray>
#include <QRectF>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tessavane {

/// One hit rectangle of one action set.
struct ActiveHitTarget {
    CornerPosition::Corner corner;
    /// In global bottom-left coordinates.
    QRectF hitZone;

    friend bool operator==(const ActiveHitTarget&, const ActiveHitTarget&) = default;
};

/// The in-application and the global monitor of one kind of event.
struct MonitorPair {
    std::optional<platform::EventMonitors::Handle> local;
    std::optional<platform::EventMonitors::Handle> global;
};

/// The trigger engine's process-wide state: its settings and caches, and its run state. Main thread only.
struct TriggerEngineState {
    static TriggerEngineState& shared();

    // Settings and caches.
    bool triggerSettingsLoaded = false;
    double triggerDelay = 0.0;
    double cornerSensitivity = 7.0;
    double zoneSensitivity = 7.0;
    bool playTriggerSound = false;
    settings::SoundEffect triggerSound = settings::SoundEffect::purr;
    std::optional<QByteArray> lastIgnoredAppPathsData;
    QSet<QString> ignoredAppPathSet;
    bool frontmostAppKnown = false;
    std::optional<QString> frontmostBundleID;
    std::optional<QString> frontmostBundlePath;
    std::optional<std::vector<QRectF>> cachedScreenFrames;
    std::map<QString, std::pair<ActionSet, std::vector<ActiveHitTarget>>> hitTargetCache;
    std::optional<std::vector<QRectF>> cachedAllHitZones;

    // Run state.
    bool engineStarted = false;
    bool engineSuspended = false;
    bool flagsMonitorTrusted = false;
    std::optional<CornerPosition::Corner> activePosition;
    std::optional<platform::TaskHandle> pendingFire;
    MonitorPair hoverMonitors;
    MonitorPair clickMonitors;
    MonitorPair modifierMonitors;
    std::vector<platform::Subscription> engineSubscriptions;
    std::vector<platform::Subscription> observers;
};

} // namespace tessavane
