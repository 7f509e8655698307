/*
 * Paints the overlay as a translucent widget and leaves the timing of fades to its fader. It
 * starts hidden and at opacity 0, so it is seen only once it has been ordered front and its
 * opacity raised.
 */
#include "OverlayWindow.h"

#include <QPainter>

namespace tessavane::ui {

OverlayWindow::OverlayWindow(platform::Screens& screens)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint)
    , m_screens(screens)
    , m_color(colorOf(settings::OverlayColor::red))
    , m_fader(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Tessavane overlay"));
    setWindowOpacity(0);
}

OverlayWindow::~OverlayWindow() = default;

QColor OverlayWindow::colorOf(settings::OverlayColor color) {
    using C = settings::OverlayColor;
    switch (color) {
    case C::red:
        return QColor(255, 59, 48);
    case C::orange:
        return QColor(255, 149, 0);
    case C::yellow:
        return QColor(255, 204, 0);
    case C::green:
        return QColor(52, 199, 89);
    case C::blue:
        return QColor(0, 122, 255);
    case C::purple:
        return QColor(175, 82, 222);
    case C::pink:
        return QColor(255, 45, 85);
    case C::white:
        return QColor(255, 255, 255);
    }
    // Reached only for a value outside the enumerators above, which then draws as red.
    return QColor(255, 59, 48);
}

void OverlayWindow::setFrame(const QRectF& frame) {
    // Rounding outward makes the window cover the whole frame: an x range of 10.4 to 110.4 becomes
    // 10 to 111.
    setGeometry(m_screens.flipped(frame).toAlignedRect());
    update();
}

void OverlayWindow::setColor(settings::OverlayColor color) {
    m_color = colorOf(color);
    update();
}

void OverlayWindow::animateOpacity(double target, double seconds, std::function<void()> completion) {
    m_fader.fade(target, seconds, std::move(completion));
}

void OverlayWindow::orderFront() {
    show();
    raise();
}

void OverlayWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = m_color;
    fill.setAlphaF(0.3);
    painter.fillRect(rect(), fill);
    QPen outline(m_color, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    outline.setMiterLimit(10);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on its path, so the inset of 1 keeps the whole stroke inside the
    // widget; on the bare edge its outer half would be clipped.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace tessavane::ui
