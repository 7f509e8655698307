#pragma once

namespace tessavane {

/// What the window manager asks of the main window itself. The user interface implements it; the manager keeps it
/// weakly, so a window that is gone is simply forgotten.
class MainWindowHandle {
public:
    virtual ~MainWindowHandle() = default;

    /// Shown on screen (a minimised window counts as not visible).
    virtual bool isVisible() const = 0;
    virtual bool isMiniaturized() const = 0;
    /// Restores a minimised window.
    virtual void deminiaturize() = 0;
    /// Shows the window, raises it and gives it the keyboard focus.
    virtual void makeKeyAndOrderFront() = 0;
    /// Hides the window without destroying it.
    virtual void orderOut() = 0;
};

} // namespace tessavane
