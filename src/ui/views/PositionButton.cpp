/*
 * Replaces the style's drawing of a push button with its own: plate, focus ring, icon, then text.
 * The size hint and the painting share the padding and gap constants, so a button at its hinted
 * size just fits its content. The painting does not shorten text, so whoever gives the button less
 * width has to shorten the label first.
 */
#include "PositionButton.h"

#include <QPainter>

namespace tessavane::ui {

namespace {
constexpr int kPaddingX = 12;
constexpr int kPaddingY = 6;
constexpr int kIconGap = 5;
constexpr qreal kPositionButtonRadius = 7;
} // namespace

PositionButton::PositionButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Keeps Return in a dialog from pressing this button on its own account.
    setAutoDefault(false);
}

// A text 60 wide and 16 high with a 14 × 14 icon gives 60 + 24 + 14 + 5 = 103 by 16 + 12 = 28.
QSize PositionButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int width = metrics.horizontalAdvance(text()) + 2 * kPaddingX;
    int height = metrics.height();
    if (!icon().isNull()) {
        width += iconSize().width() + kIconGap;
        height = std::max(height, iconSize().height());
    }
    return {width, height + 2 * kPaddingY};
}

void PositionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor plate = palette().color(QPalette::Button);
    // Pressed wins over hovered, since the pointer is normally over a button being pressed.
    if (isDown())
        plate = plate.darker(115);
    else if (m_hovered)
        plate = plate.lighter(106);
    plate.setAlphaF(0.9);
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(0.18);
    painter.setPen(QPen(border, 1));
    painter.setBrush(plate);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPositionButtonRadius,
                            kPositionButtonRadius);
    // The ring shows only once the keyboard moves the focus, not for the focus a window gives when it opens.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlphaF(0.7);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide centred 1 inside the edge covers the outer 2 without being cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kPositionButtonRadius - 1,
                                kPositionButtonRadius - 1);
    }
    QRect content = rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect iconRect(QPoint(content.left(), content.top() + (content.height() - size.height()) / 2), size);
        icon().paint(&painter, iconRect);
        // QRect::right() is one less than the true edge: an icon at 12, 14 wide, has right() 25,
        // so the text starts at 31.
        content.setLeft(iconRect.right() + 1 + kIconGap);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, text());
}

void PositionButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void PositionButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

} // namespace tessavane::ui
