#pragma once

#include "core/feedback/OverlaySurface.h"
#include "platform/api/Screens.h"
#include "ui/common/OpacityFader.h"

#include <QColor>
#include <QWidget>

namespace tessavane::ui {

/// The trigger overlay: a borderless, click-through window on top of everything, filled with the overlay colour at
/// 30 % and outlined in the full colour.
class OverlayWindow final : public QWidget, public OverlaySurface {
public:
    /// Places itself through the screens' coordinate flip.
    explicit OverlayWindow(platform::Screens& screens);
    ~OverlayWindow() override;

    void setFrame(const QRectF& frame) override;
    void setColor(settings::OverlayColor color) override;
    double opacity() const override { return windowOpacity(); }
    void setOpacity(double opacity) override { setWindowOpacity(opacity); }
    void animateOpacity(double target, double seconds, std::function<void()> completion) override;
    void orderFront() override;
    void orderOut() override { hide(); }

    /// The colour each overlay setting draws.
    static QColor colorOf(settings::OverlayColor color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Screens& m_screens;
    QColor m_color;
    OpacityFader m_fader;
};

} // namespace tessavane::ui
