#pragma once

#include <functional>

namespace tessavane {

/// The window of a floating tool panel, as its controller drives it: a small panel above ordinary windows that never
/// takes the keyboard focus, with a close control and no title, minimise or zoom control, moved by its background
/// and named by its content's name. It is made hidden, at opacity 0; it opens where the user last moved it, else
/// centred on the main screen unless that covers another panel; its view tree (a translucent backdrop under the
/// content view) exists only between `buildContent` and `discardContent`.
class FloatingPanelSurface {
public:
    virtual ~FloatingPanelSurface() = default;

    /// Makes the view tree, its content drawn from the content's current state. Called only while there is none.
    virtual void buildContent() = 0;
    /// Gives the existing view tree a new content view, drawn from the content's current state.
    virtual void replaceContent() = 0;
    /// Drops the view tree.
    virtual void discardContent() = 0;
    /// Whether the window is on screen (closing takes it off).
    virtual bool isVisible() const = 0;
    virtual void setOpacity(double opacity) = 0;
    /// Fades from the current opacity to the target over the duration. The completion runs once on the main thread:
    /// when the fade ends, or at once when a newer fade replaces it.
    virtual void animateOpacity(double target, double seconds, std::function<void()> completion) = 0;
    /// Shows the window above ordinary windows without activating the program or taking the focus.
    virtual void orderFront() = 0;
    /// Called on the main thread after the user closed the window with its close control.
    virtual void setCloseHandler(std::function<void()> handler) = 0;
};

} // namespace tessavane
