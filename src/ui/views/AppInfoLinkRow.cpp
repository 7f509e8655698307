/*
 * Draws a flat clickable row by hand: text on the left, a chevron on the right, a focus ring on
 * top. The constructor hands the title to QAbstractButton, which keeps the text, pressed and focus
 * state that the painting reads back.
 */
#include "AppInfoLinkRow.h"

#include "PositionColors.h"
#include "ui/common/SymbolImages.h"

#include <QPainter>

#include <algorithm>

namespace tessavane::ui {

namespace {

constexpr int kChevronSize = 12;
constexpr int kVerticalPadding = 5;

} // namespace

AppInfoLinkRow::AppInfoLinkRow(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AppInfoLinkRow::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // The 12 between title and chevron is 4 more than the 8 the painting reserves, so a row at its
    // hinted width shows the whole title.
    return QSize(metrics.horizontalAdvance(text()) + 12 + kChevronSize,
                 std::max(metrics.height(), kChevronSize) + 2 * kVerticalPadding);
}

void AppInfoLinkRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A plain button: no face, only a lighter look while pressed.
    if (isDown())
        painter.setOpacity(0.6);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = rect();
    painter.drawText(area.adjusted(0, 0, -(kChevronSize + 8), 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text());
    const QPixmap chevron = SymbolImages::pixmap(QStringLiteral("chevron.right"), kChevronSize,
                                                 secondaryTextColor(palette()), devicePixelRatioF());
    // QRect::right() is one less than the true edge, hence the + 1: in a row 100 wide the chevron
    // starts at 88 and ends flush.
    painter.drawPixmap(area.right() + 1 - kChevronSize, area.center().y() - kChevronSize / 2 + 1, chevron);
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlphaF(0.6);
        // Back to full opacity, or the pressed look would fade the ring too.
        painter.setOpacity(1);
        painter.setPen(QPen(ring, 1));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

} // namespace tessavane::ui
