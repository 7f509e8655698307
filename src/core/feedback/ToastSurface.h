#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace tessavane {

/// The floating panel of a toast, as the toast controller drives it. Frameless, always on top, never taking focus.
class ToastSurface {
public:
    virtual ~ToastSurface() = default;

    /// Replaces the content: the message and the symbol shown left of it.
    virtual void setContent(const QString& message, const QString& iconName) = 0;
    /// The size the laid-out content asks for: at most 300 wide and at most the given height, a message too long for
    /// that being cut short with an ellipsis (one line is shown whatever the height).
    virtual QSizeF fittingSize(double maximumHeight) = 0;
    virtual QSizeF size() const = 0;
    virtual void setSize(const QSizeF& size) = 0;
    /// Places the panel's bottom-left corner, in global bottom-left coordinates.
    virtual void setOrigin(const QPointF& origin) = 0;
    virtual void setOpacity(double opacity) = 0;
    /// Fades from the current opacity to the target over the duration, easing in and out. The completion runs on
    /// the main thread once: when the fade ends, or at once when a newer fade replaces it.
    virtual void animateOpacity(double target, double seconds, std::function<void()> completion) = 0;
    /// Shows the panel above other windows without activating the program.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    /// Called on the main thread when the user taps the notice.
    virtual void setTapHandler(std::function<void()> handler) = 0;
};

} // namespace tessavane
