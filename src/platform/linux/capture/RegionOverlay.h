#pragma once

#include "ScreenGrabs.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

namespace tessavane::desktop {

/// One screen's cover during a region selection: the frozen picture of the screen, darkened, with a crosshair at the
/// pointer and the selected box shown undarkened. Dragging with the left button selects; Escape, a right click or a
/// box under 3 × 3 cancels. Answers once: the box's pixels and where they were in the screen's grab, or nothing.
class RegionOverlay final : public QWidget {
public:
    struct Crop {
        QImage image;
        /// The box in the grab's pixels.
        QRect pixels;
    };
    using Finished = std::function<void(std::optional<Crop>)>;

    RegionOverlay(GrabbedScreen grab, Finished finished);

    /// Takes the keyboard and the pointer for this overlay, retrying until the window is on screen.
    void takeInput();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect selection() const;
    QPoint clamped(const QPoint& point) const;
    void finish(std::optional<Crop> crop);

    GrabbedScreen m_grab;
    Finished m_finished;
    QPoint m_pointer{-1, -1};
    std::optional<QPoint> m_anchor;
    int m_grabAttempts = 0;
};

} // namespace tessavane::desktop
