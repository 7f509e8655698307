#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the Corners and Zones screens (light, dark, a taken corner, its alert, no sets) into the folder. The
/// program's shared instances must be installed on the platform. False when a picture could not be written.
bool renderPositionScreens(tessavane::sim::SimPlatform& platform, const QDir& folder);
