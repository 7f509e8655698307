#pragma once

#include "TriggerEngineState.h"
#include "platform/api/RunningApplication.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tessavane {

/// Starts watching the system and the configuration; a second call does nothing. Installs no monitor by itself.
void startTriggerEngine();
/// Removes every monitor and observation and cancels the pending fire; part of quitting. Does nothing when the engine
/// has not started.
void stopTriggerEngine();
/// Installs exactly the monitors the applicable sets need for these modifier flags, and removes the rest.
void refreshEventMonitors(std::uint64_t modifierFlags);
void suspendTriggerEngine();
void resumeTriggerEngine();
void handleAppActivated(const std::optional<platform::RunningApplication>& application);
void handleConfigurationChanged();

/// The modifier flags a set needs held (of the five modifier bits); none when it can never fire from the pointer.
std::optional<std::uint64_t> requiredModifierFlags(const ActionSet& set);
/// Whether some set with this trigger can fire with these (masked) flags.
bool setsNeedMonitoring(ActivationTrigger trigger, const std::vector<ActionSet>& sets, std::uint64_t maskedFlags);

void installHoverMonitors();
void installClickMonitors();
void installModifierMonitors();
void removeMonitorPair(MonitorPair& pair);

/// A pointer event: the first matching set decides what happens.
void handleMouseEvent(ActivationTrigger trigger, std::uint64_t modifierFlags);
/// The pointer is on a trigger of the set, perhaps.
void handleHit(const ActionSet& set);
/// Ends the hover in progress: the pending fire is cancelled and the overlay hidden.
void resetHover();
/// Runs the action assigned to one position of one set, unless the system's hot corner takes it.
void runAssignedAction(CornerPosition::Corner position, const ActionSet& set);

} // namespace tessavane
