/*
 * Keeps a button's icon turning while work runs, by redrawing a ring of spokes into a pixmap at
 * each timer tick. The indicator is a child object of its button, found again by object name, so
 * callers keep no pointer and it goes when the button goes. The step is the state that moves: a
 * tick advances it, and drawing turns it into the spokes' brightness.
 */
#include "SwitcherBusyIndicator.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessavane::ui {
namespace {

// With the ring's 8 spokes, one turn takes 8 × 80 = 640 ms.
constexpr int kFrameMilliseconds = 80;
const char* const kIndicatorName = "switcherBusyIndicator";

} // namespace

SwitcherBusyIndicator::SwitcherBusyIndicator(QAbstractButton* button, int side)
    : QObject(button)
    , m_button(button)
    , m_side(side)
    , m_timer(new QTimer(this)) {
    // The class has no meta-object of its own, so a search by type would match other children of
    // the button; the name tells the indicator apart.
    setObjectName(QString::fromLatin1(kIndicatorName));
    m_timer->setInterval(kFrameMilliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] { advance(); });
    m_timer->start();
    // The first tick comes 80 ms later, so the first frame is drawn here.
    draw();
}

// A second call while the ring turns changes nothing: the ring goes on from its step and keeps its
// first side.
void SwitcherBusyIndicator::show(QAbstractButton* button, int side) {
    if (!button || of(button))
        return;
    new SwitcherBusyIndicator(button, side);
}

// Without an indicator the button's icon is left as it is. Deleting the indicator takes its timer
// along, so no later tick can put a frame back over the cleared icon.
void SwitcherBusyIndicator::hide(QAbstractButton* button) {
    if (SwitcherBusyIndicator* indicator = of(button)) {
        delete indicator;
        button->setIcon(QIcon());
    }
}

SwitcherBusyIndicator* SwitcherBusyIndicator::of(const QAbstractButton* button) {
    return button ? button->findChild<SwitcherBusyIndicator*>(QString::fromLatin1(kIndicatorName),
                                                              Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void SwitcherBusyIndicator::advance() {
    m_step = (m_step + 1) % kSpokes;
    draw();
}

void SwitcherBusyIndicator::draw() {
    const double ratio = m_button->devicePixelRatioF();
    // The pixmap holds device pixels while the painting below counts in logical ones: a side of 11
    // at ratio 2 gives 22 × 22 pixels.
    QPixmap frame(QSize(m_side, m_side) * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centre = m_side / 2.0;
    QPen pen(Qt::white, std::max(1.0, m_side / 8.0), Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The brightest spoke leads; the others fade behind it.
        const int behind = (m_step - spoke + kSpokes) % kSpokes;
        QColor colour(Qt::white);
        // Opacity falls from 1.0 at the leading spoke to 0.25 at the last. At step 2, spoke 5 is
        // (2 − 5 + 8) % 8 = 5 behind, so 1 − 0.75 × 5 / 7, about 0.46.
        colour.setAlphaF(static_cast<float>(1.0 - 0.75 * behind / (kSpokes - 1)));
        pen.setColor(colour);
        painter.setPen(pen);
        // The quarter turn taken off puts spoke 0 at the top; as y grows downwards, higher spokes
        // follow clockwise.
        const double angle = 2 * std::numbers::pi * spoke / kSpokes - std::numbers::pi / 2;
        const double inner = m_side * 0.22;
        const double outer = m_side * 0.45;
        painter.drawLine(QPointF(centre + inner * std::cos(angle), centre + inner * std::sin(angle)),
                         QPointF(centre + outer * std::cos(angle), centre + outer * std::sin(angle)));
    }
    painter.end();
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        icon.addPixmap(frame, mode);
    m_button->setIcon(icon);
}

} // namespace tessavane::ui
