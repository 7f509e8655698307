#pragma once

#include "platform/api/Result.h"

#include <QPixmap>
#include <QRect>

#include <vector>

namespace tessavane::desktop {

/// What one screen showed when it was grabbed: its place among the screens (device-independent pixels) and its
/// pixels at the screen's device pixel ratio.
struct GrabbedScreen {
    QRect geometry;
    QPixmap pixmap;
};

/// Grabs every screen, all before anything else is drawn. Fails with a text saying why where the screens cannot be
/// read: a Wayland session, no X11 display, or a grab that returned nothing.
platform::Result<std::vector<GrabbedScreen>> grabAllScreens();

/// The grabs drawn side by side as the screens stand, at the highest device pixel ratio among them.
QImage composeScreens(const std::vector<GrabbedScreen>& screens);

/// The size in pixels of `composeScreens`'s picture of the screens of this moment, the largest picture the screens
/// together show: no grab or selection is larger. Empty without screens.
QSize screensPixelSize();

} // namespace tessavane::desktop
