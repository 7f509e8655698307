/*
 * Lets the user drag a box over a frozen screen picture and hands back its pixels. Once the window
 * is shown, takeInput grabs keyboard and pointer; a left press sets the anchor, moves update the
 * pointer, and the release cuts out the box between them. Painting and release share selection, so
 * the box shown is the box cut. Each ending goes through finish, which releases the grabs and then
 * answers.
 */
#include "RegionOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessavane::desktop {

namespace {
constexpr int kRegionOverlayMinimumSide = 3;
constexpr int kRegionOverlayGrabRetries = 100;
constexpr int kRegionOverlayGrabRetryMs = 20;
} // namespace

RegionOverlay::RegionOverlay(GrabbedScreen grab, Finished finished)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
    , m_grab(std::move(grab))
    , m_finished(std::move(finished)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setGeometry(m_grab.geometry);
    m_pointer = mapFromGlobal(QCursor::pos());
}

// Both grabs are needed: a keyboard grab without the pointer is released before the next try. The
// first 100 failures each schedule another try 20 ms later, about two seconds in all, and the next
// one cancels.
void RegionOverlay::takeInput() {
    QWindow* window = windowHandle();
    const bool keyboard = window && window->setKeyboardGrabEnabled(true);
    const bool pointer = keyboard && window->setMouseGrabEnabled(true);
    if (pointer || !m_finished)
        return;
    if (keyboard)
        window->setKeyboardGrabEnabled(false);
    // The window is not viewable yet: try again shortly, and give up (cancelling) when it never is.
    if (++m_grabAttempts > kRegionOverlayGrabRetries) {
        finish(std::nullopt);
        return;
    }
    QTimer::singleShot(kRegionOverlayGrabRetryMs, this, [this] { takeInput(); });
}

QPoint RegionOverlay::clamped(const QPoint& point) const {
    // The far edge itself is allowed, because selection treats the points as borders between
    // pixels: a drag from 0 to width() covers the full width.
    return {std::clamp(point.x(), 0, width()), std::clamp(point.y(), 0, height())};
}

QRect RegionOverlay::selection() const {
    if (!m_anchor)
        return {};
    const QPoint end = clamped(m_pointer);
    // QRect counts both corners as inside, so one is taken off the right and bottom: x from 10 to
    // 13 gives a width of 3, and a click without movement gives an invalid box.
    return QRect(QPoint(std::min(m_anchor->x(), end.x()), std::min(m_anchor->y(), end.y())),
                 QPoint(std::max(m_anchor->x(), end.x()), std::max(m_anchor->y(), end.y())))
        .adjusted(0, 0, -1, -1);
}

void RegionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), m_grab.pixmap);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
    const QRect box = selection();
    const double ratio = m_grab.pixmap.devicePixelRatio();
    if (box.isValid()) {
        // The source is in the pixmap's own pixels, the target in widget units: at ratio 2, a box
        // at x 10 and 50 wide is read from x 20, 100 wide.
        const QRectF source(box.x() * ratio, box.y() * ratio, box.width() * ratio, box.height() * ratio);
        painter.drawPixmap(QRectF(box), m_grab.pixmap, source);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(box);
    }
    if (rect().contains(m_pointer)) {
        painter.setPen(QPen(QColor(255, 255, 255, 170), 1));
        painter.drawLine(0, m_pointer.y(), width(), m_pointer.y());
        painter.drawLine(m_pointer.x(), 0, m_pointer.x(), height());
    }
}

void RegionOverlay::mousePressEvent(QMouseEvent* event) {
    m_pointer = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        finish(std::nullopt);
        return;
    }
    if (event->button() == Qt::LeftButton)
        m_anchor = clamped(m_pointer);
    update();
}

void RegionOverlay::mouseMoveEvent(QMouseEvent* event) {
    m_pointer = event->position().toPoint();
    update();
}

void RegionOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_anchor)
        return;
    m_pointer = event->position().toPoint();
    const QRect box = selection();
    // The minimum is tested in widget units, before scaling: at ratio 2 the smallest crop is 6 × 6
    // pixels.
    if (box.width() < kRegionOverlayMinimumSide || box.height() < kRegionOverlayMinimumSide) {
        finish(std::nullopt);
        return;
    }
    const double ratio = m_grab.pixmap.devicePixelRatio();
    const QRect pixels(static_cast<int>(std::lround(box.x() * ratio)), static_cast<int>(std::lround(box.y() * ratio)),
                       static_cast<int>(std::lround(box.width() * ratio)),
                       static_cast<int>(std::lround(box.height() * ratio)));
    QImage crop = m_grab.pixmap.copy(pixels).toImage();
    crop.setDevicePixelRatio(ratio);
    finish(Crop{std::move(crop), pixels});
}

void RegionOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        finish(std::nullopt);
}

// Emptying m_finished before the call makes a second finish, even one from inside the callback,
// return at the top.
void RegionOverlay::finish(std::optional<Crop> crop) {
    if (!m_finished)
        return;
    if (QWindow* window = windowHandle()) {
        window->setMouseGrabEnabled(false);
        window->setKeyboardGrabEnabled(false);
    }
    // The answer may tear this overlay down, so it is the last thing done here.
    std::exchange(m_finished, {})(std::move(crop));
}

} // namespace tessavane::desktop
