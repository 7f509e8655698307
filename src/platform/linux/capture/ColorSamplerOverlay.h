#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace tessavane::desktop {

/// One screen's part of the colour sampler: a full-screen frameless window over a still image of that screen,
/// taken before any overlay appeared, with a crosshair pointer. A left click answers where it landed, in global
/// coordinates (the grab sends every press to one overlay, whichever screen it is on); Escape or another button
/// answers nothing.
class ColorSamplerOverlay final : public QWidget {
public:
    using Choice = std::function<void(std::optional<QPoint> globalPosition)>;

    /// `still` is the screen's grab at its device pixel ratio; `geometry` the screen's, in global coordinates.
    ColorSamplerOverlay(const QImage& still, const QRect& geometry, Choice choice);
    ~ColorSamplerOverlay() override;

    /// Whether any sampler overlay exists, so that another full-screen capture does not open over it.
    static bool anyOpen();

    /// The colour of the still image at a global position of this screen, or nothing outside it.
    std::optional<QColor> colorAt(const QPoint& globalPosition) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_still;
    QRect m_geometry;
    Choice m_choice;
};

} // namespace tessavane::desktop
