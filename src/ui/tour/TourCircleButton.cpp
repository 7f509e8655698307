/*
 * Paints a fixed-size disc with a centred symbol and limits clicks to the disc, though the widget
 * itself is square. Pressing changes the disc's opacity and leaves the symbol as it is. Clicks
 * reach the owner through the base class's clicked signal.
 */
#include "TourCircleButton.h"

#include "ui/common/SymbolImages.h"

#include <QPainter>

namespace tessavane::ui {

namespace {

constexpr int kDiameter = 32;
constexpr int kSymbolSize = 14;

} // namespace

TourCircleButton::TourCircleButton(const QString& symbolName, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbolName(symbolName) {
    setFixedSize(kDiameter, kDiameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(accessibleName);
}

QSize TourCircleButton::sizeHint() const {
    return QSize(kDiameter, kDiameter);
}

bool TourCircleButton::hitButton(const QPoint& position) const {
    const QPointF offset = QPointF(position) - QRectF(rect()).center();
    // Compares squared distances, which needs no root. The corner (0, 0) gives 16² + 16² = 512,
    // over 256, and misses; (16, 0) gives exactly 256 and hits.
    return offset.x() * offset.x() + offset.y() * offset.y() <= (kDiameter / 2.0) * (kDiameter / 2.0);
}

void TourCircleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, isDown() ? 0.25f : 0.15f));
    painter.drawEllipse(QRectF(rect()));
    const QPixmap symbol =
        SymbolImages::pixmap(m_symbolName, kSymbolSize, QColor::fromRgbF(1, 1, 1, 0.88f), devicePixelRatioF());
    painter.drawPixmap(QPointF((kDiameter - kSymbolSize) / 2.0, (kDiameter - kSymbolSize) / 2.0), symbol);
}

} // namespace tessavane::ui
