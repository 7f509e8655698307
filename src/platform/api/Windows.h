#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace tessavane::platform {

/// One window of the desktop as the window list describes it.
struct WindowInfo {
    /// The desktop's number for the window, stable while it lives.
    qint64 number = 0;
    /// The process that owns it; 0 when the desktop does not say.
    qint64 ownerPid = 0;
    /// The name of the owning application; empty when unknown.
    QString ownerName;
    QString title;
    /// 0 for ordinary application windows and their dialogs; anything else for panels, docks, menus and the like.
    int layer = 0;
    /// The window's opacity from 0 to 1, when the window sets one.
    std::optional<double> alpha;
    /// Whether the window is shown now (not iconified, not on another desktop).
    bool onScreen = false;
    /// The desktop's own windows (the background and its icons).
    bool desktopElement = false;
    /// The frame, decorations included, in global top-left coordinates (origin at the primary display's top left, y
    /// growing downwards), in device-independent pixels.
    QRectF bounds;
    /// The process the window names when its client does not say which machine it runs on (0 when it says, or names
    /// no process): most likely one of this machine's, yet not certain enough to act on; `ownerPid` is 0 then.
    qint64 ownerPidOfUnnamedMachine = 0;

    bool operator==(const WindowInfo&) const = default;
};

/// Which windows a listing holds.
struct WindowListQuery {
    /// Only windows shown now.
    bool onScreenOnly = false;
    /// Leave out the desktop's own windows.
    bool excludeDesktopElements = false;

    bool operator==(const WindowListQuery&) const = default;
};

/// The desktop's windows, front to back.
class Windows {
public:
    virtual ~Windows() = default;

    /// The windows the query selects, the frontmost first. Empty when the desktop cannot be asked.
    virtual std::vector<WindowInfo> windowList(WindowListQuery query) = 0;

    /// One window by its number; absent when no such window exists (any longer).
    virtual std::optional<WindowInfo> window(qint64 number) = 0;
};

} // namespace tessavane::platform
