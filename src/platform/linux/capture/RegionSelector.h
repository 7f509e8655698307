#pragma once

#include "platform/api/Result.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::desktop {

/// The interactive region selection of this desktop: every screen is grabbed first, then covered by a
/// `RegionOverlay` showing the frozen picture; the pointer's screen takes the keyboard and the pointer. Main thread.
/// A selected box: its pixels at the screen's device pixel ratio, and the frames of the windows shown when the screens
/// were grabbed that reach into it, in its pixels (cut to the box), the frontmost first.
struct SelectedRegion {
    QImage image;
    std::vector<QRect> windows;
};

class RegionSelector {
public:
    /// The selected box, or nothing when the user cancelled.
    using Done = std::function<void(std::optional<SelectedRegion>)>;

    /// Starts a selection and answers once, on the main thread, after the overlays are gone. Fails at once, with the
    /// reason, when the screens cannot be grabbed or a selection is already open.
    static platform::Result<void> start(Done done);
    static bool isOpen();
};

} // namespace tessavane::desktop
