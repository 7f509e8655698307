#pragma once

#include "platform/api/Screens.h"

#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tessavane::tools {

class AppSwitcherManager;

/// How an animation's pace changes over its duration.
enum class AnimationCurve {
    linear,
    easeIn,
    easeOut,
    easeInOut
};

/// The application switcher's floating panel, as the switcher manager drives it: a borderless panel on the status
/// level that never activates the program, shows on every desktop and takes the keys while shown.
class SwitcherPanel {
public:
    virtual ~SwitcherPanel() = default;

    /// The frame in global bottom-left coordinates.
    virtual QRectF frame() const = 0;
    /// Sets the frame at once and redraws.
    virtual void setFrame(const QRectF& frame) = 0;
    /// Moves and resizes to the frame over the duration. The completion runs on the main thread once: when the
    /// animation ends, or at once when a newer frame animation replaces it.
    virtual void animateFrame(const QRectF& frame, double seconds, AnimationCurve curve,
                              std::function<void()> completion) = 0;

    virtual double alpha() const = 0;
    /// Sets the opacity at once, ending any opacity animation (its completion runs).
    virtual void setAlpha(double alpha) = 0;
    /// Fades to the opacity over the duration. The completion runs on the main thread once: when the fade ends, or
    /// at once when a newer fade or `setAlpha` replaces it.
    virtual void animateAlpha(double target, double seconds, AnimationCurve curve,
                              std::function<void()> completion) = 0;

    /// Whether the panel follows the pointer's movements over it (hover highlights).
    virtual void setAcceptsMouseMovedEvents(bool accepts) = 0;
    /// The changes of the switcher's published state that follow are drawn with this animation.
    virtual void animateNextChanges(double seconds, AnimationCurve curve) = 0;

    /// Shows the panel above other windows without activating the program.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    /// The display the panel lies on; absent when it lies on none (never shown, or off every display).
    virtual std::optional<platform::ScreenInfo> screen() const = 0;
    /// Whether a press that the window server stamped with this time (`platform::InputEvent::time`) has reached the
    /// panel. Where the program's own clicks also reach the global monitors, this tells a click on the panel from one
    /// elsewhere whatever the panel's frame has become since. False when the panel cannot tell.
    virtual bool tookPress(std::uint64_t time) const {
        static_cast<void>(time);
        return false;
    }
};

/// Makes the switcher's panels and sets the pointer's shape. The composition root provides one in the registry.
class SwitcherPanelFactory {
public:
    virtual ~SwitcherPanelFactory() = default;

    /// A new panel holding the view of this switcher, with an empty frame, hidden, at opacity 1. The panel draws the
    /// switcher's published state and hands it the clicks and keys; it never keeps the switcher alive.
    virtual std::unique_ptr<SwitcherPanel> makeSwitcherPanel(std::weak_ptr<AppSwitcherManager> switcher) = 0;
    /// Gives the pointer its ordinary arrow shape.
    virtual void setArrowCursor() = 0;
};

} // namespace tessavane::tools
