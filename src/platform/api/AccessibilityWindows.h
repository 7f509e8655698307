#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace tessavane::platform {

/// A window of an application as the accessibility interface hands it out: a handle that the service resolves and
/// drives. Two elements are the same window when their handles are equal.
struct WindowElement {
    qint64 handle = 0;

    friend bool operator==(const WindowElement&, const WindowElement&) = default;
};

/// Other applications' windows as the accessibility interface sees them: their elements, what they say about
/// themselves and the requests they accept. Readings are absent when the application or window does not answer;
/// requests return whether they were accepted (callers may ignore it). Main thread only.
class AccessibilityWindows {
public:
    virtual ~AccessibilityWindows() = default;

    /// Whether this process may read and drive other applications' windows.
    virtual bool isTrusted() const = 0;

    /// Whether an element can be resolved to its number in the window list (`windowNumber`); where it cannot, the
    /// caller works from the window list alone.
    virtual bool canResolveWindowNumbers() const = 0;

    /// The application's windows ("AXWindows"), in the application's order.
    virtual std::optional<std::vector<WindowElement>> windows(qint64 pid) = 0;
    /// The application's focused window ("AXFocusedWindow").
    virtual std::optional<WindowElement> focusedWindow(qint64 pid) = 0;
    /// The application's main window ("AXMainWindow").
    virtual std::optional<WindowElement> mainWindow(qint64 pid) = 0;

    /// The element's number in the window list; absent (or 0) when it cannot be resolved.
    virtual std::optional<qint64> windowNumber(const WindowElement& element) = 0;

    /// "AXMinimized".
    virtual std::optional<bool> isMinimized(const WindowElement& element) = 0;
    /// "AXRole", such as "AXWindow".
    virtual std::optional<QString> role(const WindowElement& element) = 0;
    /// "AXSubrole", such as "AXStandardWindow", "AXDialog", "AXFloatingWindow" or "AXUnknown".
    virtual std::optional<QString> subrole(const WindowElement& element) = 0;
    /// Whether "AXZoomButton" reads with a value.
    virtual bool hasZoomButton(const WindowElement& element) = 0;
    /// Whether "AXCloseButton" reads with a value.
    virtual bool hasCloseButton(const WindowElement& element) = 0;

    /// Sets "AXPosition": the frame's top-left corner in global top-left coordinates.
    virtual bool setPosition(const WindowElement& element, QPointF position) = 0;
    /// Sets "AXSize": the frame's size, decorations included.
    virtual bool setSize(const WindowElement& element, QSizeF size) = 0;
    /// Performs "AXRaise".
    virtual bool raise(const WindowElement& element) = 0;
    /// Sets "AXMain".
    virtual bool setMain(const WindowElement& element, bool main) = 0;
    /// Sets "AXFocused".
    virtual bool setFocused(const WindowElement& element, bool focused) = 0;
    /// Sets "AXMinimized".
    virtual bool setMinimized(const WindowElement& element, bool minimized) = 0;
    /// Presses the window's close button.
    virtual bool pressCloseButton(const WindowElement& element) = 0;
    /// Sets "AXFrontmost" on the application's element.
    virtual bool setFrontmost(qint64 pid, bool frontmost) = 0;
};

} // namespace tessavane::platform
