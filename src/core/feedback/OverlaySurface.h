#pragma once

#include "core/settings/OverlayColor.h"

#include <QRectF>

#include <functional>

namespace tessavane {

/// The trigger overlay window, as the overlay manager drives it: borderless, translucent, above ordinary windows on
/// every desktop, and transparent to the pointer.
class OverlaySurface {
public:
    virtual ~OverlaySurface() = default;

    /// Covers exactly this rectangle (global bottom-left coordinates), even where it reaches beyond a display.
    virtual void setFrame(const QRectF& frame) = 0;
    /// Fills with the colour at 30 % and outlines it with the full colour, 2 points wide.
    virtual void setColor(settings::OverlayColor color) = 0;
    virtual double opacity() const = 0;
    virtual void setOpacity(double opacity) = 0;
    /// As for toasts: from the current opacity, easing in and out; the completion runs once.
    virtual void animateOpacity(double target, double seconds, std::function<void()> completion) = 0;
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
};

} // namespace tessavane
