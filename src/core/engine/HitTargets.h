#pragma once

#include "core/config/ActionSet.h"
#include "platform/api/Coordinates.h"
#include "platform/api/Screens.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tessavane {

class SystemHotCornersManager;

/// One hit rectangle of one action set.
struct ActiveHitTarget {
    CornerPosition::Corner corner;
    /// In global bottom-left coordinates.
    QRectF hitZone;

    friend bool operator==(const ActiveHitTarget&, const ActiveHitTarget&) = default;
};

/// The triggers' rule: left and bottom edges in, right and top edges out.
using platform::rectContains;

/// The trigger rectangles of the action sets on every display, with the caches that keep the pointer's path cheap.
/// Nothing is recomputed until its owner says what changed. Main thread only.
class HitTargets {
public:
    HitTargets(platform::Screens& screens, SystemHotCornersManager& hotCorners);

    /// Whether the position of the set has an action the program may run: assigned, not "doNothing", and not taken
    /// by the system's own hot corner.
    bool isUsable(const ActionSet& set, CornerPosition::Corner position) const;

    /// The full frame of every display, cached until `screensChanged`.
    const std::vector<QRectF>& screenFrames();
    /// The hit rectangles of a set's usable positions on every display, in display order, cached per set.
    const std::vector<ActiveHitTarget>& targets(const ActionSet& set);
    /// Every rectangle of the sets that `sets()` gives: the quick test whether the pointer is near any trigger at
    /// all. `sets` is asked only when nothing is cached; the answer is kept until `forgetAllZones`, `clear` or
    /// `screensChanged`.
    template <typename SetsFunction> const std::vector<QRectF>& allZones(SetsFunction&& sets) {
        if (!m_cachedAllZones)
            m_cachedAllZones = zonesOf(sets());
        return *m_cachedAllZones;
    }

    /// Corners are squares of 10 × `corner` points; edge middles 100 × 10 scaled by `zone`. Clears the caches when
    /// either differs from the current value (a value that is not a number always does).
    void setSensitivities(double corner, double zone);

    /// The sets that take part in `allZones` changed (another application came to the front).
    void forgetAllZones();
    /// The sets or what occupies their positions changed.
    void clear();
    /// The displays changed.
    void screensChanged();

private:
    std::vector<QRectF> zonesOf(const std::vector<const ActionSet*>& sets);

    platform::Screens& m_screens;
    SystemHotCornersManager& m_hotCorners;
    double m_cornerSensitivity = 7.0;
    double m_zoneSensitivity = 7.0;
    std::optional<std::vector<QRectF>> m_cachedScreenFrames;
    std::map<QString, std::pair<ActionSet, std::vector<ActiveHitTarget>>> m_targetCache;
    std::optional<std::vector<QRectF>> m_cachedAllZones;
};

} // namespace tessavane
