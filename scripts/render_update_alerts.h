#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the two alerts of the update checker, "Update Available" and "Up to Date!", as the Linux desktop shows
/// them, into the folder. False when a picture could not be written.
bool renderUpdateAlerts(tessavane::sim::SimPlatform& platform, const QDir& folder);
