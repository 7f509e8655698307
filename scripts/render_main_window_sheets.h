#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the about sheet (the icon grown, as while the pointer is over it) and the help sheet, dark, into the
/// folder. False when a picture could not be written.
bool renderMainWindowSheets(tessavane::sim::SimPlatform& platform, const QDir& folder);
