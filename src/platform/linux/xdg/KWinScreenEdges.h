#pragma once

#include "platform/api/PreferenceDomains.h"

#include <QByteArray>

#include <vector>

namespace tessavane::desktop {

/// The corners KWin (KDE Plasma's window manager) keeps for itself, as its settings file `kwinrc` names them: the
/// corner entries of "[ElectricBorders]" that are not "None", and the corners an effect, script or the task switcher
/// lists in one of its "BorderActivate…" entries. Corners left at KWin's defaults are not written to the file and are
/// not seen. The first entry that names a corner wins.
std::vector<platform::DesktopHotCorner> kwinCornerEdges(const QByteArray& kwinrc);

} // namespace tessavane::desktop
