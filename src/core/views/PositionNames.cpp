/*
 * Turns a position into fixed English words that other texts build into their sentences.
 */
#include "PositionNames.h"

namespace tessavane {

QString positionName(CornerPosition::Corner position) {
    using C = CornerPosition::Corner;
    switch (position) {
    case C::topLeft:
        return QStringLiteral("Top Left");
    case C::topRight:
        return QStringLiteral("Top Right");
    case C::bottomLeft:
        return QStringLiteral("Bottom Left");
    case C::bottomRight:
        return QStringLiteral("Bottom Right");
    case C::top:
        return QStringLiteral("Top");
    case C::left:
        return QStringLiteral("Left");
    case C::right:
        return QStringLiteral("Right");
    // Leaves the switch for the final return, which gives the function a result on every path; a
    // value outside the listed cases would also read "Bottom".
    case C::bottom:
        break;
    }
    return QStringLiteral("Bottom");
}

} // namespace tessavane
