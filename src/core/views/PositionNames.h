#pragma once

#include "core/config/CornerPosition.h"

#include <QString>

namespace tessavane {

/// The name of a position in texts: "Top Left" … "Bottom Right" for the corners, "Top" … "Bottom" for the zones.
QString positionName(CornerPosition::Corner position);

} // namespace tessavane
