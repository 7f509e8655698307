#include "ActionPickerChip.h"

#include <QPainter>
#include <QPainterPath>

namespace tessavane::ui {
namespace {
constexpr int kHorizontalInset = 10;
constexpr int kVerticalInset = 4;
constexpr qreal kChipRadius = 10;
} // namespace

ActionPickerChip::ActionPickerChip(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setFocusPolicy(Qt::NoFocus);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    setFont(small);
    setFixedSize(sizeHint());
}

void ActionPickerChip::setOn(bool on) {
    if (m_on == on)
        return;
    m_on = on;
    update();
}

QSize ActionPickerChip::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * kHorizontalInset, metrics.height() + 2 * kVerticalInset};
}

void ActionPickerChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor fill = m_on ? accent : palette().color(QPalette::Button);
    if (m_on)
        fill.setAlphaF(0.2f);
    painter.fillPath(shape, fill);
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.15f);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);
    painter.setPen(m_on ? accent : palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace tessavane::ui
