#include "TriggerSettings.h"

#include "SystemHotCornersManager.h"
#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/settings/SettingsReader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessavane {

TriggerEngineState& TriggerEngineState::shared() {
    return *Registry::instance().shared<TriggerEngineState>();
}

namespace {

TriggerEngineState& state() {
    return TriggerEngineState::shared();
}

bool isUsable(const ActionSet& set, CornerPosition::Corner position) {
    const QString& id = set.assignment(position).actionID;
    if (id.isEmpty() || id == QStringLiteral("doNothing"))
        return false;
    return !SystemHotCornersManager::shared().isOccupied(position);
}

QSet<QString> parseIgnoredPaths(const QByteArray& bytes) {
    QSet<QString> paths;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return paths;
    const QJsonArray array = document.array();
    for (const QJsonValue& value : array) {
        if (!value.isString())
            return {};
        paths.insert(value.toString());
    }
    return paths;
}

} // namespace

void loadTriggerSettings() {
    auto& s = state();
    const settings::SettingsReader stored(thePlatform().userDefaults());
    s.triggerSettingsLoaded = true;
    s.triggerDelay = stored.delayTimer();
    const double corner = stored.cornerTriggerSensitivity();
    const double zone = stored.zoneTriggerSensitivity();
    // A value that is not a number never equals anything, so it always counts as a change.
    if (!(corner == s.cornerSensitivity) || !(zone == s.zoneSensitivity)) {
        s.cornerSensitivity = corner;
        s.zoneSensitivity = zone;
        clearHitCaches();
    }
    s.playTriggerSound = stored.playSoundEffect();
    s.triggerSound = stored.selectedSoundEffect();
    const QByteArray ignored = stored.ignoredAppPaths();
    if (s.lastIgnoredAppPathsData && *s.lastIgnoredAppPathsData == ignored)
        return;
    s.lastIgnoredAppPathsData = ignored;
    s.ignoredAppPathSet = parseIgnoredPaths(ignored);
}

void updateFrontmostApp(const std::optional<platform::RunningApplication>& application) {
    auto& s = state();
    s.frontmostAppKnown = true;
    s.frontmostBundleID = application ? application->bundleIdentifier : std::nullopt;
    s.frontmostBundlePath = application ? application->bundlePath : std::nullopt;
    s.cachedAllHitZones.reset();
}

bool isFrontmostAppIgnored() {
    auto& s = state();
    if (!s.triggerSettingsLoaded)
        loadTriggerSettings();
    if (!s.frontmostAppKnown)
        updateFrontmostApp(thePlatform().workspace().frontmostApplication());
    return s.frontmostBundlePath && s.ignoredAppPathSet.contains(*s.frontmostBundlePath);
}

std::vector<QRectF> screenFrames() {
    auto& s = state();
    if (!s.cachedScreenFrames) {
        std::vector<QRectF> frames;
        for (const auto& screen : thePlatform().screens().screens())
            frames.push_back(screen.frame);
        s.cachedScreenFrames = std::move(frames);
    }
    return *s.cachedScreenFrames;
}

const std::vector<ActiveHitTarget>& hitTargets(const ActionSet& set) {
    auto& s = state();
    if (auto it = s.hitTargetCache.find(set.id); it != s.hitTargetCache.end() && it->second.first == set)
        return it->second.second;
    using C = CornerPosition::Corner;
    std::vector<ActiveHitTarget> targets;
    for (const QRectF& f : screenFrames()) {
        // Bottom-left coordinates: bottom() is the top edge.
        const double minX = f.left(), maxX = f.right(), minY = f.top(), maxY = f.bottom();
        const double midX = f.center().x(), midY = f.center().y();
        for (C position : CornerPosition::allPositions) {
            if (!isUsable(set, position))
                continue;
            if (!s.triggerSettingsLoaded)
                loadTriggerSettings();
            const double c = s.cornerSensitivity, z = s.zoneSensitivity;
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
            targets.push_back({position, QRectF(anchor.x() - size.width() / 2, anchor.y() - size.height() / 2,
                                                size.width(), size.height())});
        }
    }
    auto& entry = s.hitTargetCache.insert_or_assign(set.id, std::pair{set, std::move(targets)}).first->second;
    return entry.second;
}

const std::vector<QRectF>& allHitZones() {
    auto& s = state();
    if (!s.cachedAllHitZones) {
        std::vector<QRectF> zones;
        for (const ActionSet* set : triggerableActionSetPointers())
            for (const ActiveHitTarget& target : hitTargets(*set))
                zones.push_back(target.hitZone);
        s.cachedAllHitZones = std::move(zones);
    }
    return *s.cachedAllHitZones;
}

std::vector<const ActionSet*> triggerableActionSetPointers() {
    auto& store = ActionSetManager::shared();
    auto& s = state();
    if (!s.frontmostAppKnown)
        updateFrontmostApp(thePlatform().workspace().frontmostApplication());
    std::vector<const ActionSet*> result;
    for (const ActionSet* set : store.applicableActionSetPointers(s.frontmostBundleID)) {
        const auto& positions = CornerPosition::allPositions;
        if (std::any_of(positions.begin(), positions.end(), [&](auto p) { return isUsable(*set, p); }))
            result.push_back(set);
    }
    return result;
}

std::vector<ActionSet> triggerableActionSets() {
    std::vector<ActionSet> result;
    for (const ActionSet* set : triggerableActionSetPointers())
        result.push_back(*set);
    return result;
}

void clearHitCaches() {
    auto& s = state();
    s.cachedAllHitZones.reset();
    s.hitTargetCache.clear();
}

void handleScreenParametersChanged() {
    auto& s = state();
    s.cachedScreenFrames.reset();
    s.cachedAllHitZones.reset();
    s.hitTargetCache.clear();
}

} // namespace tessavane
