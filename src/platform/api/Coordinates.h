#pragma once

#include <QPointF>
#include <QRectF>

namespace tessavane::platform {

/// The one flip between the program's global coordinates (origin at the bottom left of the primary display, y
/// upwards) and top-left ones (origin at the top left of the primary display, y downwards): y is mirrored about the
/// primary display's height. The flip is its own inverse.
inline QPointF flipVertically(const QPointF& point, double primaryHeight) {
    return QPointF(point.x(), primaryHeight - point.y());
}

/// The rectangle flipped about `primaryHeight`: the edge at its origin and the opposite one change places.
inline QRectF flipVertically(const QRectF& rect, double primaryHeight) {
    return QRectF(rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

// Whether a point lies in a rectangle, one rule for each edge convention. In the bottom-left coordinates, `top()` is
// the lowest y and so the bottom edge on the screen.

/// Half-open: the edges at the lowest x and y are in, the others out (the left and bottom edges in bottom-left
/// coordinates, the left and top ones in top-left coordinates); an empty rectangle holds nothing.
inline bool rectContains(const QRectF& rect, const QPointF& point) {
    return rect.width() > 0 && rect.height() > 0 && point.x() >= rect.left() && point.x() < rect.right() &&
           point.y() >= rect.top() && point.y() < rect.bottom();
}

/// The left and top edges are in, the right and bottom ones out (bottom-left coordinates): the desktop's own test of
/// which display the pointer is on.
inline bool mouseInRect(const QPointF& point, const QRectF& rect) {
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() > rect.top() && point.y() <= rect.bottom();
}

/// Every edge is in; an empty rectangle holds nothing.
inline bool rectContainsWithEdges(const QRectF& rect, const QPointF& point) {
    return rect.contains(point);
}

} // namespace tessavane::platform
