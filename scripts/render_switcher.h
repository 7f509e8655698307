#pragma once

#include "platform/sim/SimPlatform.h"

#include <QDir>

/// Renders the application switcher's card in its states (desktop groups with a selected tile and the memory row,
/// no applications, the residual list, nothing found, the cleaned summary, groups wider than the screen) into the
/// folder, from the shared switcher running on the simulated desktop and drawn by its own panel. Call once, before
/// anything else makes the shared switcher. False when a picture could not be written.
bool renderSwitcher(tessavane::sim::SimPlatform& platform, const QDir& folder);
