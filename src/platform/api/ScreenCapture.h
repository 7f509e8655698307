#pragma once

#include "CapturedImage.h"

#include <QString>

#include <functional>

namespace tessavane::platform {

/// How an interactive region selection ended.
struct RegionCapture {
    enum class Outcome {
        /// The user selected a region: `image` holds its pixels.
        image,
        /// The user cancelled the selection; nothing was captured.
        cancelled,
        /// The selection ran but the capture failed: `message` says why.
        failed,
        /// The selection could not be started at all (no screen to grab): `message` says why.
        unavailable
    };

    Outcome outcome = Outcome::cancelled;
    ImageHandle image;
    QString message;
};

/// Capturing what the screens show.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    /// Whether the program may capture the screens now. Callable from any thread.
    virtual bool isCaptureAllowed() const = 0;
    /// Asks the system to let the program capture the screens; the answer comes through `isCaptureAllowed` later.
    virtual void requestCaptureAccess() = 0;
    /// Lets the user select a region of a screen and answers on the main queue, once, with the region's pixels (at the
    /// screen's device pixel ratio), a cancellation or a failure. Nothing is written to a file. Call on the main
    /// thread; a request while a selection is open is answered `unavailable`.
    virtual void captureRegion(std::function<void(RegionCapture)> done) = 0;
};

} // namespace tessavane::platform
