#pragma once

#include "platform/api/AccessibilityWindows.h"

#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace tessavane::platform {
class EventMonitors;
}

namespace tessavane::desktop {

class X11Connection;

/// Other applications' windows on X11, through the window manager (EWMH) on an X connection of its own. An element is
/// a client window of the window manager, its handle the client's XID, which is also its number in the window list.
/// An application's windows are the clients whose `_NET_WM_PID` is its process, the most recently stacked first.
/// Positions and sizes are Qt's device-independent pixels in global top-left coordinates, frames with their
/// decorations (`_NET_FRAME_EXTENTS`). Without an X display nothing answers and no request is accepted. Main thread
/// only.
class LinuxAccessibilityWindows final : public platform::AccessibilityWindows {
public:
    /// Trust is the event monitors' (XTest and XInput 2.2 present); they must outlive this object. Opens the display
    /// named by $DISPLAY (or the given name).
    explicit LinuxAccessibilityWindows(const platform::EventMonitors& eventMonitors, const char* displayName = nullptr);
    ~LinuxAccessibilityWindows() override;
    LinuxAccessibilityWindows(const LinuxAccessibilityWindows&) = delete;
    LinuxAccessibilityWindows& operator=(const LinuxAccessibilityWindows&) = delete;

    bool isTrusted() const override;
    /// Always: the handle is the window's number.
    bool canResolveWindowNumbers() const override { return true; }
    std::optional<std::vector<platform::WindowElement>> windows(qint64 pid) override;
    /// `_NET_ACTIVE_WINDOW`, when it is one of the application's.
    std::optional<platform::WindowElement> focusedWindow(qint64 pid) override;
    /// The application's frontmost normal window (`_NET_CLIENT_LIST_STACKING`).
    std::optional<platform::WindowElement> mainWindow(qint64 pid) override;
    std::optional<qint64> windowNumber(const platform::WindowElement& element) override;
    /// `_NET_WM_STATE_HIDDEN`.
    std::optional<bool> isMinimized(const platform::WindowElement& element) override;
    /// "AXWindow" for every window that exists.
    std::optional<QString> role(const platform::WindowElement& element) override;
    /// By `_NET_WM_WINDOW_TYPE`: NORMAL "AXStandardWindow", DIALOG "AXDialog", UTILITY "AXFloatingWindow", any other
    /// "AXUnknown" (an untyped window is NORMAL, or DIALOG when transient).
    std::optional<QString> subrole(const platform::WindowElement& element) override;
    /// `_NET_WM_ALLOWED_ACTIONS` holds both maximise actions.
    bool hasZoomButton(const platform::WindowElement& element) override;
    /// `_NET_WM_ALLOWED_ACTIONS` holds the close action.
    bool hasCloseButton(const platform::WindowElement& element) override;
    /// `_NET_MOVERESIZE_WINDOW` with NorthWest gravity, carrying the position and the client's size as it stands,
    /// or as this program last asked for while the window manager has yet to give it: the size stays, and a resize
    /// still pending is not undone. (A request with the position alone makes some window managers grow the window
    /// by its title bar.)
    bool setPosition(const platform::WindowElement& element, QPointF position) override;
    /// `_NET_MOVERESIZE_WINDOW` with NorthWest gravity, carrying the size alone (the client's size: the frame's less
    /// the decorations); the frame's top-left corner stays, wherever a move still pending puts it.
    bool setSize(const platform::WindowElement& element, QSizeF size) override;
    /// `_NET_ACTIVE_WINDOW`, like `setMain`, `setFocused` and `setFrontmost` (with true; false asks nothing).
    bool raise(const platform::WindowElement& element) override;
    bool setMain(const platform::WindowElement& element, bool main) override;
    bool setFocused(const platform::WindowElement& element, bool focused) override;
    /// Iconifies the window (`XIconifyWindow`), or asks for it to be mapped again.
    bool setMinimized(const platform::WindowElement& element, bool minimized) override;
    /// `_NET_CLOSE_WINDOW`.
    bool pressCloseButton(const platform::WindowElement& element) override;
    /// Activates the application's most recently stacked window.
    bool setFrontmost(qint64 pid, bool frontmost) override;

private:
    // A client's frame in root-window pixels and the decorations' widths around the client.
    struct Frame {
        QRect frame;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    bool isOpen() const;
    unsigned long windowOf(const platform::WindowElement& element) const;
    bool exists(unsigned long window);
    std::vector<unsigned long> windowsOf(qint64 pid);
    std::optional<std::vector<unsigned long>> atomList(unsigned long window, const char* name);
    std::optional<Frame> frameOf(unsigned long window);
    bool activate(unsigned long window);
    static double pixelRatio();

    // Opened at the first use rather than at the program's start, which uses none.
    X11Connection& x11() const;

    const platform::EventMonitors& m_eventMonitors;
    std::optional<std::string> m_displayName;
    mutable std::unique_ptr<X11Connection> m_x11;
    // The client size last asked for of each window, and the size it had then: while it still has that one, the
    // request is pending and a move carries the size asked for.
    struct AskedSize {
        QSize asked;
        QSize before;
    };
    std::unordered_map<unsigned long, AskedSize> m_askedSizes;
};

} // namespace tessavane::desktop
