/*
 * Converts top-down points and rectangles to bottom-up ones, for a primary display height the
 * caller gives.
 */
#include "GlobalCoordinates.h"

#include "platform/api/Coordinates.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessavane::desktop {

QScreen* GlobalCoordinates::primaryScreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

QPointF GlobalCoordinates::fromTopDown(const QPointF& point, double primaryHeight, double ratio) {
    // The height is in units already divided by the ratio, so scaling comes first: at ratio 2, y
    // 400 is flipped as 200.
    return platform::flipVertically(point / ratio, primaryHeight);
}

QRectF GlobalCoordinates::fromTopDown(const QRectF& rect, double primaryHeight) {
    return platform::flipVertically(rect, primaryHeight);
}

} // namespace tessavane::desktop
