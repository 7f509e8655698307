#pragma once

#include "ActionContext.h"
#include "WindowTargeting.h"

#include <QRectF>

#include <optional>

namespace tessavane::actions {

/// Makes the focused (or last active) window of another application fill the visible area of its display, or puts
/// a window that fills it back. The desktop's own fill and restore shortcuts do the work; the frame is set through
/// accessibility only when a shortcut had no effect 0.3 s later. Nothing is reported, also when there is no window.
void toggleMaximizeWindow(const ActionContext& context);

/// The second step: posts the restore (or fill) shortcut for the target, whose frame at the toggle was its bounds,
/// and schedules the check 0.3 s later. `visibleFrame` is the display's visible area, in global top-left coordinates.
void applyMaximizeToggle(const ActionContext& context, bool restore, const DesktopWindowCandidate& target,
                         const std::optional<platform::WindowElement>& element, const QRectF& visibleFrame);

/// After a fill: remembers the frame the window now has; when the fill left its size as it was, sets the visible
/// frame through the element first. Nothing when the window is gone.
void verifyMaximizedFrame(const ActionContext& context, const DesktopWindowCandidate& target,
                          const std::optional<platform::WindowElement>& element, const QRectF& visibleFrame);

/// After a restore: when the restore left the window's size as it was (`frameAtToggle`), sets the frame it had
/// before the program maximised it, or, not knowing that, a centred frame of 72 % by 75 % of the visible frame.
/// Nothing when the window is gone.
void verifyRestoredFrame(const ActionContext& context, quint32 windowID, const std::optional<QRectF>& preMaximizeFrame,
                         const std::optional<platform::WindowElement>& element, const QRectF& frameAtToggle,
                         const QRectF& visibleFrame);

/// The window's frame now, from the window list; absent when it is gone.
std::optional<QRectF> windowBounds(platform::Windows& windows, quint32 windowID);

/// Moves and resizes the window (position, size, then the position again, for applications that clamp the size to
/// the display they were on). The results are not examined.
void setWindowFrame(platform::AccessibilityWindows& accessibility, const platform::WindowElement& element,
                    const QRectF& frame);

/// Raises and focuses the window (when its element is known) and brings its application to the front, showing it
/// when hidden; the file manager without an element brings its first window forward.
void focusWindow(const ActionContext& context, qint32 pid, const std::optional<platform::WindowElement>& element);

} // namespace tessavane::actions
