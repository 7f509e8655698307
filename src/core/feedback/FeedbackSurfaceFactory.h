#pragma once

#include "FloatingPanelContent.h"
#include "FloatingPanelSurface.h"
#include "OverlaySurface.h"
#include "ToastSurface.h"

#include <memory>

namespace tessavane {

/// Makes the windows core drives for feedback: the toasts, the trigger overlay and the floating tool panels. The
/// composition root hands one to the lifecycle, which provides it in the registry; a run that shows nothing hands in
/// `NoFeedbackSurfaces`.
class FeedbackSurfaceFactory {
public:
    virtual ~FeedbackSurfaceFactory() = default;

    /// A new toast panel, 300 × 50, hidden, at opacity 0.
    virtual std::unique_ptr<ToastSurface> makeToastSurface() = 0;
    /// A new overlay window with an empty frame, hidden, at opacity 0.
    virtual std::unique_ptr<OverlaySurface> makeOverlaySurface() = 0;
    /// A new floating tool panel for the content, hidden, at opacity 0, without a view tree yet. It opens where the
    /// user last moved it, else centred on the main screen unless that covers another panel.
    virtual std::unique_ptr<FloatingPanelSurface> makeFloatingPanel(const FloatingPanelContent& content) = 0;
};

} // namespace tessavane
