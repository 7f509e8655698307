#pragma once

#include "Subscription.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::platform {

/// One display, in the program's global coordinates: origin at the bottom left of the primary display, y upwards.
struct ScreenInfo {
    /// Identifies the display while it stays connected.
    QString name;
    QRectF frame;
    /// The frame without the areas that panels and docks reserve.
    QRectF visibleFrame;

    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

/// The displays.
class Screens {
public:
    virtual ~Screens() = default;

    /// Every display; the primary one first.
    virtual std::vector<ScreenInfo> screens() const = 0;

    /// The display of the active window, else the primary one; absent when there is no display.
    virtual std::optional<ScreenInfo> mainScreen() const = 0;

    /// Converts a rectangle of the program's bottom-left global coordinates into the top-left coordinates of the
    /// desktop's windows (and back: the flip is its own inverse).
    virtual QRectF flipped(const QRectF& rect) const = 0;

    /// Calls the observer on the main thread after displays are added, removed, moved or resized.
    virtual Subscription onScreenParametersChanged(std::function<void()> observer) = 0;
};

} // namespace tessavane::platform
