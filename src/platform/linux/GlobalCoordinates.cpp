/*
 * Flips vertical coordinates between a top-left and a bottom-left origin, using the primary
 * screen's height.
 */
#include "GlobalCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessavane::desktop {

QScreen* GlobalCoordinates::primaryScreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

// Only the point is divided by the ratio: with height 1080 and ratio 2, (200, 100) becomes (100,
// 1030).
QPointF GlobalCoordinates::fromTopDown(const QPointF& point, double primaryHeight, double ratio) {
    return QPointF(point.x() / ratio, primaryHeight - point.y() / ratio);
}

// The height is subtracted too, so the resulting y is the rectangle's lower edge.
QRectF GlobalCoordinates::fromTopDown(const QRectF& rect, double primaryHeight) {
    return QRectF(rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

} // namespace tessavane::desktop
