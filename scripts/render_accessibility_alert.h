#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the Accessibility prompt as the Linux desktop shows it (the delegate's alert in the message box of the
/// Linux alerts), into the folder. False when the picture could not be written.
bool renderAccessibilityAlert(tessavane::sim::SimPlatform& platform, const QDir& folder);
