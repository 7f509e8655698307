/*
 * Paints a titled capsule with a vertical gradient and takes clicks inside that same shape.
 * Painting and hit testing share one path function, so a change to the outline reaches both.
 */
#include "TourContinueButton.h"

#include <QPainter>
#include <QPainterPath>

namespace tessavane::ui {

namespace {

QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    // Half the height as radius makes the ends half circles: 21 at a height of 42.
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

} // namespace

TourContinueButton::TourContinueButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Set on the widget, so that paintEvent draws the title with it through font().
    setFont(titleFont(font()));
}

QFont TourContinueButton::titleFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize TourContinueButton::sizeHint() const {
    return QSize(kWidth, kHeight);
}

bool TourContinueButton::hitButton(const QPoint& position) const {
    return capsule(QRectF(rect())).contains(QPointF(position));
}

void TourContinueButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor::fromRgbF(0.1f, 0.6f, 1.0f));
    fill.setColorAt(1, QColor::fromRgbF(0.04f, 0.46f, 0.96f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(capsule(QRectF(rect())));
    // The pressed shade goes over the gradient but under the title, which therefore stays pure
    // white.
    if (isDown()) {
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawPath(capsule(QRectF(rect())));
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace tessavane::ui
