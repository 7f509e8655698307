/*
 * Draws the picker's filter chips and the cues at the ends of their row. A chip does not switch
 * itself: a click only emits clicked, and whoever handles it sets the look with setOn. A cue is
 * driven by its area's horizontal scroll bar, whose changes of value or range run follow, which
 * places the cue and shows it while there is more to scroll to. A click on the cue moves that bar,
 * which leads back to follow.
 */
#include "ActionPickerChip.h"

#include "PositionColors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tessavane::ui {
namespace {
constexpr int kHorizontalInset = 10;
constexpr int kVerticalInset = 4;
constexpr qreal kChipRadius = 10;
} // namespace

ActionPickerChip::ActionPickerChip(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setFocusPolicy(Qt::TabFocus);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    setFont(small);
    // sizeHint measures the title in the smaller font, so text and font must be set first. A title
    // 50 wide and 15 high makes a chip of 70 by 23.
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

void ActionPickerChip::keyPressEvent(QKeyEvent* event) {
    // Return toggles the chip rather than pressing the sheet's Done.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Takes the same path as a mouse click, so the handlers of clicked run for both.
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ActionPickerChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel inwards, the outline of width 1 covers whole pixels instead of blurring over
    // two.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
    const QColor accent = palette().color(QPalette::Highlight);
    // Only this copy is thinned out below; accent stays opaque for the focus ring and the title.
    QColor fill = m_on ? accent : palette().color(QPalette::Button);
    if (m_on)
        fill.setAlphaF(0.2f);
    painter.fillPath(shape, fill);
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.15f);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);
    if (hasFocus()) {
        QPainterPath ring;
        // The pen of width 2 reaches 1 to either side of its path, so a path 1 inside the edge
        // keeps the ring within the widget.
        ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kChipRadius - 1, kChipRadius - 1);
        painter.setPen(QPen(accent, 2));
        painter.drawPath(ring);
    }
    painter.setPen(m_on ? accent : palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// The cue is a child of the area and not of the scrolled row, so it stays at its end while the
// chips move under it.
ActionPickerChipCue::ActionPickerChipCue(Side side, QScrollArea* area)
    : QAbstractButton(area)
    , m_side(side)
    , m_area(area) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // paintEvent picks the chevron's colour by underMouse, so the pointer's coming and going has
    // to repaint.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(side == Side::trailing ? QStringLiteral("More Filters") : QStringLiteral("Previous Filters"));
    QScrollBar* bar = area->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { follow(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { follow(); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        QScrollBar* row = m_area->horizontalScrollBar();
        // Two thirds of the width keeps some chips in view as a bearing: 325 gives 216. The bar
        // itself stops at its ends.
        const int page = std::max(1, m_area->viewport()->width() * 2 / 3);
        row->setValue(row->value() + (m_side == Side::trailing ? page : -page));
    });
    area->installEventFilter(this);
    follow();
}

bool ActionPickerChipCue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area && event->type() == QEvent::Resize)
        follow();
    return QAbstractButton::eventFilter(watched, event);
}

void ActionPickerChipCue::follow() {
    const QRect viewport = m_area->viewport()->geometry();
    // QRect::right() is the last pixel inside, hence the 1: a viewport from 0 with width 325 puts
    // the trailing cue at 324 + 1 - 30 = 295.
    const int x = m_side == Side::trailing ? viewport.right() + 1 - kWidth : viewport.left();
    setGeometry(x, viewport.top(), kWidth, viewport.height());
    const QScrollBar* bar = m_area->horizontalScrollBar();
    const bool more = m_side == Side::trailing ? bar->value() < bar->maximum() : bar->value() > bar->minimum();
    setVisible(more);
    raise();
}

void ActionPickerChipCue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chips fade into the sheet's colour towards the edge.
    QColor solid = palette().color(QPalette::Window);
    // The same colour at no opacity, so the fade changes only in strength and not in hue.
    QColor clear = solid;
    clear.setAlphaF(0);
    const bool trailing = m_side == Side::trailing;
    // Runs from the inner side to the row's end, mirrored for the leading cue. It is solid from
    // 0.55 on, 16.5 of the 30 pixels, which gives the chevron a plain ground.
    QLinearGradient fade(trailing ? 0 : width(), 0, trailing ? width() : 0, 0);
    fade.setColorAt(0, clear);
    fade.setColorAt(0.55, solid);
    fade.setColorAt(1, solid);
    painter.fillRect(rect(), fade);

    // A chevron pointing where the row goes on.
    constexpr qreal depth = 4;
    constexpr qreal reach = 5;
    // At a width of 30 the trailing tip is at 23 with its arms back at 19; the leading one has 7
    // and 11.
    const qreal tip = trailing ? width() - 7 : 7;
    const qreal back = trailing ? tip - depth : tip + depth;
    const qreal middle = height() / 2.0;
    const QColor ink = underMouse() ? palette().color(QPalette::WindowText) : secondaryTextColor(palette());
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{QPointF(back, middle - reach), QPointF(tip, middle), QPointF(back, middle + reach)});
}

} // namespace tessavane::ui
