#pragma once

#include <QPointF>
#include <QRectF>

class QScreen;

namespace tessavane::desktop {

/// From the desktop's top-down coordinates (origin at the top left, y growing downwards, as X and Qt give them) to the
/// program's global coordinates (origin at the bottom left of the primary display, y growing upwards), with the
/// platform's one flip (`platform::flipVertically`).
class GlobalCoordinates {
public:
    /// Qt's primary display; none without a QGuiApplication or without displays.
    static QScreen* primaryScreen();

    /// A point given in top-down pixels, divided by the device-pixel `ratio`, then flipped about `primaryHeight`.
    static QPointF fromTopDown(const QPointF& point, double primaryHeight, double ratio = 1.0);

    /// A rectangle given top-down, flipped about `primaryHeight`: its bottom edge becomes its origin.
    static QRectF fromTopDown(const QRectF& rect, double primaryHeight);
};

} // namespace tessavane::desktop
