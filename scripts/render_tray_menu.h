#pragma once

#include <QDir>

namespace tessavane::sim {
class SimPlatform;
}

/// Renders the tray menu, built by the user interface's menu builder from the tray's real content, with its Corners
/// submenu open (the bottom-right corner taken by the system's Quick Note) and its Favorites beside it, into the
/// folder. False when the picture could not be written.
bool renderTrayMenu(tessavane::sim::SimPlatform& platform, const QDir& folder);

/// Renders the tray icon as it sits on a light panel, on a dark one, and on a panel whose tray names its foreground
/// colour, into the folder. False when the picture could not be written.
bool renderTrayIconPanels(const QDir& folder);
