/*
 * Paints one entry of the picker's list and holds whether it is selected. Clicks come from
 * QAbstractButton and leave the selection alone: the owner passes it in through setSelected, which
 * asks for a repaint. Painting then goes from back to front: tint, outline, focus ring, icon and
 * two lines of text. Colours come from the palette at paint time, so none is stored.
 */
#include "ActionPickerRow.h"

#include "core/actions/CornerAction.h"
#include "ui/common/SymbolImages.h"

#include <QPainter>
#include <QPainterPath>

namespace tessavane::ui {
namespace {

constexpr int kPickerRowMargin = 8;
constexpr int kRowIconSize = 15;
constexpr int kGap = 12;
constexpr qreal kRowRadius = 10;

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

// The row keeps a reference to `action` and reads it at each paint, so the entry must outlive the
// row.
ActionPickerRow::ActionPickerRow(const CornerAction& action, QWidget* parent)
    : QAbstractButton(parent)
    , m_action(action) {
    // The picker lets one row at a time into the Tab chain.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(action.description);
    setAccessibleName(action.title);
}

void ActionPickerRow::setSelected(bool selected) {
    // Setting the same state again causes no repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QColor ActionPickerRow::fill() const {
    if (!m_selected)
        return Qt::transparent;
    QColor tint = isDark(palette()) ? QColor(Qt::white) : QColor(Qt::black);
    tint.setAlphaF(0.05f);
    return tint;
}

// With a font 16 pixels high this gives 16 + 32 + 2 = 50: two margins, two lines and the 2-pixel
// gap between them.
QSize ActionPickerRow::sizeHint() const {
    const QFontMetrics metrics(font());
    return {300, 2 * kPickerRowMargin + 2 * metrics.height() + 2};
}

void ActionPickerRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole outline inside
    // the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRowRadius, kRowRadius);
    painter.fillPath(shape, fill());
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.15f);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);
    if (hasFocus()) {
        QPainterPath ring;
        // The ring's pen is 2 pixels wide, hence an inset of 1; the radius shrinks by the same 1
        // to stay concentric with the outline.
        ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRowRadius - 1, kRowRadius - 1);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawPath(ring);
    }

    const QRect content =
        rect().adjusted(kPickerRowMargin + 4, kPickerRowMargin, -kPickerRowMargin - 4, -kPickerRowMargin);
    const QPixmap icon =
        SymbolImages::pixmap(m_action.iconName, kRowIconSize, palette().color(QPalette::Text), devicePixelRatioF());
    painter.drawPixmap(content.left(), content.center().y() - kRowIconSize / 2, icon);

    const int textLeft = content.left() + kRowIconSize + kGap;
    // In a row 300 wide the text starts at 12 + 15 + 12 = 39 and is 287 - 39 = 248 wide; both
    // lines are cut to that width.
    const int textWidth = content.right() - textLeft;
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    const int top = content.center().y() - lineHeight - 1;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(textLeft, top, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(m_action.title, Qt::ElideRight, textWidth));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRect(textLeft, top + lineHeight + 2, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(m_action.description, Qt::ElideRight, textWidth));
}

} // namespace tessavane::ui
