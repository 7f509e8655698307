#pragma once

#include "core/common/DampedSpring.h"

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace tessavane::ui {

/// The about sheet's icon: the picture "VivirAruv", 75 points square with corners of radius 4, with 15 points of
/// space above it and 10 below. The picture with its space is the hover area and the unit that grows: while the
/// pointer is over it, the unit is drawn at 1.05 about its centre, and at 1 again once the pointer leaves, each
/// change springing along a damped spring (mass 1, stiffness 180, damping 10) from the present scale and speed. The
/// scale is only drawn: the widget's frame never changes, so nothing around it moves.
class SpringingIcon final : public QWidget {
public:
    static constexpr double hoverScale = 1.05;

    explicit SpringingIcon(QWidget* parent = nullptr);

    /// The spring the scale moves along.
    static DampedSpring spring() { return DampedSpring(1, 180, 10); }

    /// The part that answers the pointer, in the widget's coordinates: the picture and its space.
    QRect hoverArea() const;
    /// The picture's frame at scale 1.
    QRect iconRect() const;

    bool isHovering() const { return m_hovering; }
    /// Springs towards the hovered or the resting scale; nothing happens when the state does not change.
    void setHovering(bool hovering);
    /// The scale the unit is drawn at now.
    double scale() const { return m_scale; }
    /// The clock of the latest change: its value is the seconds since the change. Stopped once the spring rests.
    QVariantAnimation* animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void step(double seconds);
    void rest();

    QVariantAnimation* m_animation;
    bool m_hovering = false;
    double m_scale = 1;
    double m_velocity = 0;
    double m_startScale = 1;
    double m_startVelocity = 0;
    QPixmap m_picture;
};

} // namespace tessavane::ui
