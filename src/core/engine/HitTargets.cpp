/*
 * Turns action sets into hit rectangles, one for each usable position on each screen. targets()
 * combines the screen frames, the two sensitivities and isUsable(), and caches the list beside a
 * copy of the set; zonesOf() joins the rectangles of several sets. Frames feed the targets, so
 * screensChanged() drops both, while setSensitivities() keeps the frames. Occupied corners are not
 * part of the cache check, so a change there reaches an unchanged set only after clear().
 */
#include "HitTargets.h"

#include "core/config/SystemHotCornersManager.h"

namespace tessavane {

HitTargets::HitTargets(platform::Screens& screens, SystemHotCornersManager& hotCorners)
    : m_screens(screens)
    , m_hotCorners(hotCorners) {}

bool HitTargets::isUsable(const ActionSet& set, CornerPosition::Corner position) const {
    const QString& id = set.assignment(position).actionID;
    if (id.isEmpty() || id == QStringLiteral("doNothing"))
        return false;
    // Asks for the current occupancy, so a corner that the system uses gets no target even if the
    // set assigns an action to it.
    return !m_hotCorners.isOccupied(position);
}

const std::vector<QRectF>& HitTargets::screenFrames() {
    if (!m_cachedScreenFrames) {
        std::vector<QRectF> frames;
        for (const auto& screen : m_screens.screens())
            frames.push_back(screen.frame);
        m_cachedScreenFrames = std::move(frames);
    }
    return *m_cachedScreenFrames;
}

const std::vector<ActiveHitTarget>& HitTargets::targets(const ActionSet& set) {
    // The ID finds the entry and the full comparison detects an edited set, which is then rebuilt.
    // The returned reference points into the cache and must not be kept across clear() or a
    // rebuild of the same set.
    if (auto it = m_targetCache.find(set.id); it != m_targetCache.end() && it->second.first == set)
        return it->second.second;
    using C = CornerPosition::Corner;
    const double c = m_cornerSensitivity, z = m_zoneSensitivity;
    std::vector<ActiveHitTarget> targets;
    for (const QRectF& f : screenFrames()) {
        // Bottom-left coordinates: bottom() is the top edge.
        const double minX = f.left(), maxX = f.right(), minY = f.top(), maxY = f.bottom();
        const double midX = f.center().x(), midY = f.center().y();
        for (C position : CornerPosition::allPositions) {
            if (!isUsable(set, position))
                continue;
            QPointF anchor;
            QSizeF size;
            switch (position) {
            case C::topLeft:
                anchor = {minX, maxY}, size = {10 * c, 10 * c};
                break;
            case C::topRight:
                anchor = {maxX, maxY}, size = {10 * c, 10 * c};
                break;
            case C::bottomLeft:
                anchor = {minX, minY}, size = {10 * c, 10 * c};
                break;
            case C::bottomRight:
                anchor = {maxX, minY}, size = {10 * c, 10 * c};
                break;
            case C::top:
                anchor = {midX, maxY}, size = {100 * z, 10 * z};
                break;
            case C::left:
                anchor = {minX, midY}, size = {10 * z, 100 * z};
                break;
            case C::right:
                anchor = {maxX, midY}, size = {10 * z, 100 * z};
                break;
            case C::bottom:
                anchor = {midX, minY}, size = {100 * z, 10 * z};
                break;
            }
            // The rectangle is centred on the anchor, so part of it lies beyond the screen's edge.
            // With a corner sensitivity of 1 and a top-left corner at (0, 1080), it spans x from
            // -5 to 5 and y from 1075 to 1085.
            targets.push_back({position, QRectF(anchor.x() - size.width() / 2, anchor.y() - size.height() / 2,
                                                size.width(), size.height())});
        }
    }
    auto& entry = m_targetCache.insert_or_assign(set.id, std::pair{set, std::move(targets)}).first->second;
    return entry.second;
}

std::vector<QRectF> HitTargets::zonesOf(const std::vector<const ActionSet*>& sets) {
    std::vector<QRectF> zones;
    for (const ActionSet* set : sets)
        for (const ActiveHitTarget& target : targets(*set))
            zones.push_back(target.hitZone);
    return zones;
}

void HitTargets::setSensitivities(double corner, double zone) {
    // A value that is not a number never equals anything, so it always counts as a change.
    if (corner == m_cornerSensitivity && zone == m_zoneSensitivity)
        return;
    m_cornerSensitivity = corner;
    m_zoneSensitivity = zone;
    clear();
}

void HitTargets::forgetAllZones() {
    m_cachedAllZones.reset();
}

void HitTargets::clear() {
    m_cachedAllZones.reset();
    m_targetCache.clear();
}

void HitTargets::screensChanged() {
    // The frames must go together with the targets; otherwise the next targets() call would
    // rebuild from the old screen layout.
    m_cachedScreenFrames.reset();
    clear();
}

} // namespace tessavane
