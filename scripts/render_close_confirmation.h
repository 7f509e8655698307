#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the question that "Close Window with Confirmation" asks, as the Linux desktop shows it (the action's own
/// alert in the message box of the Linux alerts), into the folder. False when the picture could not be written.
bool renderCloseConfirmation(tessavane::sim::SimPlatform& platform, const QDir& folder);
