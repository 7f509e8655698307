/*
 * Paints a fixed-size toggle by hand and leaves clicking and the checked state to QAbstractButton.
 * Each paint reads checked, enabled and focus afresh, so no drawing state is kept.
 */
#include "SettingsViewSwitch.h"

#include <QPainter>
#include <QPainterPath>

namespace tessavane::ui {

namespace {

constexpr QSize kSize{38, 22};
constexpr qreal kKnobInset = 2;

} // namespace

SettingsViewSwitch::SettingsViewSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the switch but a click does not focus it, so using the mouse leaves no focus
    // ring behind.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(kSize);
}

QSize SettingsViewSwitch::sizeHint() const {
    return kSize;
}

void SettingsViewSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    QColor off = palette().color(QPalette::WindowText);
    off.setAlphaF(0.18f);
    QColor fill = isChecked() ? palette().color(QPalette::Highlight) : off;
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    // At 38 by 22 the track is 37 by 21, so the knob is 17 wide and starts at x 2.5 when off and
    // 18.5 when on.
    const qreal knob = track.height() - 2 * kKnobInset;
    const qreal x = isChecked() ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QRectF(x, track.top() + kKnobInset + 0.7, knob, knob));
    painter.setBrush(isEnabled() ? QColor(Qt::white) : QColor(245, 245, 245));
    painter.drawEllipse(QRectF(x, track.top() + kKnobInset, knob, knob));
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlphaF(0.5f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // One pixel in, so the outer half of the two-pixel pen ends at the track's edge.
        painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

} // namespace tessavane::ui
