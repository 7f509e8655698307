/*
 * Shows one screen's still image and turns presses into answers: mouse and key events hand a
 * global point or nothing to the callback, and colorAt reads the still image, not the live screen,
 * at such a point. The callback is kept after a call, so a further press answers again.
 * Constructor and destructor keep a shared count, which anyOpen reads.
 */
#include "ColorSamplerOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessavane::desktop {

namespace {
// Main thread only, like the overlays.
int gColorSamplerOverlayCount = 0;
} // namespace

ColorSamplerOverlay::ColorSamplerOverlay(const QImage& still, const QRect& geometry, Choice choice)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
    , m_still(still)
    , m_geometry(geometry)
    , m_choice(std::move(choice)) {
    // Closing only hides the window. The count falls when the object is destroyed, so a closed
    // overlay still counts as open.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::CrossCursor);
    setGeometry(geometry);
    setFocusPolicy(Qt::StrongFocus);
    ++gColorSamplerOverlayCount;
}

ColorSamplerOverlay::~ColorSamplerOverlay() {
    --gColorSamplerOverlayCount;
}

bool ColorSamplerOverlay::anyOpen() {
    return gColorSamplerOverlayCount > 0;
}

std::optional<QColor> ColorSamplerOverlay::colorAt(const QPoint& globalPosition) const {
    if (!m_geometry.contains(globalPosition) || m_still.isNull())
        return std::nullopt;
    const double ratio = m_still.devicePixelRatio();
    const QPoint local = globalPosition - m_geometry.topLeft();
    // Rounds down to the pixel that holds the point: at ratio 1.5, local x 3 gives 4.5 and so
    // pixel 4. The clamp keeps the index valid when image size and geometry do not match exactly.
    const int x = std::clamp(static_cast<int>(std::floor(local.x() * ratio)), 0, m_still.width() - 1);
    const int y = std::clamp(static_cast<int>(std::floor(local.y() * ratio)), 0, m_still.height() - 1);
    return m_still.pixelColor(x, y);
}

void ColorSamplerOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_still);
}

void ColorSamplerOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_choice)
        return;
    if (event->button() == Qt::LeftButton)
        m_choice(event->globalPosition().toPoint());
    else
        m_choice(std::nullopt);
}

void ColorSamplerOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_choice)
        m_choice(std::nullopt);
    event->accept();
}

} // namespace tessavane::desktop
