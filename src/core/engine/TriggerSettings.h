#pragma once

#include "TriggerEngineState.h"
#include "platform/api/RunningApplication.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessavane {

/// Reads the trigger settings from the user defaults into the engine state.
void loadTriggerSettings();
/// Records the application that is now frontmost.
void updateFrontmostApp(const std::optional<platform::RunningApplication>& application);
/// Whether the user told the program to do nothing in the frontmost application.
bool isFrontmostAppIgnored();
/// The full frame of every display.
std::vector<QRectF> screenFrames();
/// The hit rectangles of a set's usable positions on every display, cached per set.
const std::vector<ActiveHitTarget>& hitTargets(const ActionSet& set);
/// Every rectangle of every triggerable set: the quick test whether the pointer is near any trigger at all.
const std::vector<QRectF>& allHitZones();
/// The sets applicable to the frontmost application that have at least one usable position.
std::vector<ActionSet> triggerableActionSets();
/// The same sets as pointers into the store's list, for the pointer's hot path; valid until the list changes.
std::vector<const ActionSet*> triggerableActionSetPointers();
void clearHitCaches();
void handleScreenParametersChanged();

/// Whether the point lies in the rectangle (left and bottom edges in, right and top edges out).
inline bool rectContains(const QRectF& rect, const QPointF& point) {
    return rect.width() > 0 && rect.height() > 0 && point.x() >= rect.left() && point.x() < rect.right() &&
           point.y() >= rect.top() && point.y() < rect.bottom();
}

} // namespace tessavane
