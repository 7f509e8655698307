#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the floating text panel showing clipboard statistics and the recent-colours panel with a few entries (one
/// that reads as no colour), into the folder. False when a picture could not be written.
bool renderToolPanels(tessavane::sim::SimPlatform& desktop, const QDir& folder);
