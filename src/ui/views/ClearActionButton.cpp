/*
 * Paints a small round button and runs the callback it was built with on a click. The enter and
 * leave events flip the hover flag and ask for a repaint, and the painting picks the symbol's
 * colour from that flag. It draws from back to front, shadow, disc, then symbol, all placed from
 * symbolRect().
 */
#include "ClearActionButton.h"

#include "PositionColors.h"
#include "ui/common/SymbolImages.h"

#include <QPainter>
#include <QRadialGradient>

namespace tessavane::ui {

ClearActionButton::ClearActionButton(std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_action(std::move(action)) {
    setToolTip(QStringLiteral("Clear Action"));
    setCursor(Qt::PointingHandCursor);
    // Neither Tab nor a click moves the keyboard focus here.
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

QColor ClearActionButton::symbolColor() const {
    return m_hovered ? palette().color(QPalette::WindowText) : secondaryTextColor(palette());
}

void ClearActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF symbol = symbolRect();
    const qreal radius = symbol.width() / 2;
    // Black at 20 %, blurred over 2 points, 1 point down.
    const QPointF shadowCentre = symbol.center() + QPointF(0, 1);
    // The symbol's centre is (9.5, 8.5), so the shadow's is (9.5, 9.5); with radius 7.5 + 2 = 9.5
    // it just fills the 19 × 19 button.
    QRadialGradient shadow(shadowCentre, radius + 2);
    shadow.setColorAt(0, QColor(0, 0, 0, 51));
    // Full strength up to 6.5 from the centre (6.5 / 9.5, about 0.68), then fading to nothing at
    // 9.5.
    shadow.setColorAt((radius - 1) / (radius + 2), QColor(0, 0, 0, 51));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, radius + 2, radius + 2);
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawEllipse(symbol.center(), radius, radius);
    painter.drawPixmap(symbolRect().topLeft(), SymbolImages::pixmap(QStringLiteral("xmark.circle.fill"), 15,
                                                                    symbolColor(), devicePixelRatioF()));
}

void ClearActionButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ClearActionButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace tessavane::ui
