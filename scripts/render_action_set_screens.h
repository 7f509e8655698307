#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the action-set creator (a global set; an application set with its application chosen), the editor with
/// three sets and the Zones screen with its set toolbar into the folder. The program's shared instances must be
/// installed on the platform. False when a picture could not be written.
bool renderActionSetScreens(tessavane::sim::SimPlatform& platform, const QDir& folder);
