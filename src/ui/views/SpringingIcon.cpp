#include "SpringingIcon.h"

#include "ui/common/SymbolImages.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVariantAnimation>

#include <cmath>

namespace tessavane::ui {

namespace {

constexpr int kSpringingIconSize = 75;
constexpr int kSpaceAbove = 15;
constexpr int kSpaceBelow = 10;
constexpr qreal kSpringingIconCornerRadius = 4;
// Room at the sides for the grown picture, overshoot included (about 1.065 at its peak).
constexpr int kSideRoom = 5;
// How close to its target the spring must be to count as resting.
constexpr double kRestingTolerance = 1e-4;
// The picture is drawn from a pixmap this much finer than the screen, so that it stays sharp while grown.
constexpr qreal kPictureFinesse = 1.1;

} // namespace

SpringingIcon::SpringingIcon(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this)) {
    setFixedSize(kSpringingIconSize + 2 * kSideRoom, kSpaceAbove + kSpringingIconSize + kSpaceBelow);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Tessavane"));
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { step(value.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { rest(); });
}

QRect SpringingIcon::hoverArea() const {
    return QRect(kSideRoom, 0, kSpringingIconSize, kSpaceAbove + kSpringingIconSize + kSpaceBelow);
}

QRect SpringingIcon::iconRect() const {
    return QRect(kSideRoom, kSpaceAbove, kSpringingIconSize, kSpringingIconSize);
}

void SpringingIcon::setHovering(bool hovering) {
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    // The new spring starts where the old one is, at its speed.
    m_animation->stop();
    m_startScale = m_scale;
    m_startVelocity = m_velocity;
    const double target = m_hovering ? hoverScale : 1.0;
    const double seconds = spring().settlingTime(m_startScale, target, m_startVelocity, kRestingTolerance);
    const int milliseconds = static_cast<int>(std::ceil(seconds * 1000));
    if (milliseconds <= 0) {
        rest();
        return;
    }
    {
        // A linear clock: the animation's value is the time since this change, in seconds. Setting it up says
        // nothing; starting it steps to time 0.
        const QSignalBlocker quiet(m_animation);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(milliseconds / 1000.0);
        m_animation->setDuration(milliseconds);
    }
    m_animation->start();
}

void SpringingIcon::step(double seconds) {
    const auto state = spring().at(seconds, m_startScale, m_hovering ? hoverScale : 1.0, m_startVelocity);
    m_scale = state.value;
    m_velocity = state.velocity;
    update();
}

void SpringingIcon::rest() {
    m_scale = m_hovering ? hoverScale : 1.0;
    m_velocity = 0;
    update();
}

void SpringingIcon::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF() * kPictureFinesse;
    if (m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), ratio))
        m_picture = SymbolImages::picture(QStringLiteral("VivirAruv"), kSpringingIconSize, ratio);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(hoverArea()).center();
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(iconRect()), kSpringingIconCornerRadius, kSpringingIconCornerRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(QRectF(iconRect()), m_picture, QRectF(m_picture.rect()));
}

void SpringingIcon::enterEvent(QEnterEvent* event) {
    setHovering(hoverArea().contains(event->position().toPoint()));
}

void SpringingIcon::mouseMoveEvent(QMouseEvent* event) {
    setHovering(hoverArea().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void SpringingIcon::leaveEvent(QEvent*) {
    setHovering(false);
}

} // namespace tessavane::ui
