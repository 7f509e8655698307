#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the main window on each of its screens (Zones, Corners, Actions, Settings; Corners once more, dark) into
/// the folder. The program's shared instances must be installed on the platform. False when a picture could not be
/// written.
bool renderMainWindow(tessavane::sim::SimPlatform& platform, const QDir& folder);
