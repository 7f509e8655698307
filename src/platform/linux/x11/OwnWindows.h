#pragma once

#include <memory>

namespace tessavane::desktop {

/// The program's own top-level windows, in the order they were last active, so that activating the program brings
/// back the window the user worked in last. Follows the graphical application object's focus from construction;
/// without one it knows no window.
class OwnWindows {
public:
    OwnWindows();
    ~OwnWindows();
    OwnWindows(const OwnWindows&) = delete;
    OwnWindows& operator=(const OwnWindows&) = delete;

    /// Raises and activates the most recently active window that is still shown (restoring it when minimised), else
    /// the newest shown one. Only ordinary windows and dialogs count: tool windows (toasts, the overlay), popups and
    /// tooltips never. False when no window qualifies.
    bool activateMostRecent();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace tessavane::desktop
