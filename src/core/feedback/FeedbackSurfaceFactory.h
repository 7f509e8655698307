#pragma once

#include "FloatingPanelContent.h"
#include "FloatingPanelSurface.h"
#include "OverlaySurface.h"
#include "ToastSurface.h"

#include <memory>

namespace tessavane {

/// Makes the windows of the toasts and the trigger overlay. The composition root provides one in the registry.
class FeedbackSurfaceFactory {
public:
    virtual ~FeedbackSurfaceFactory() = default;

    /// A new toast panel, 300 × 50, hidden, at opacity 0.
    virtual std::unique_ptr<ToastSurface> makeToastSurface() = 0;
    /// A new overlay window with an empty frame, hidden, at opacity 0.
    virtual std::unique_ptr<OverlaySurface> makeOverlaySurface() = 0;
    /// A new floating tool panel for the content, hidden, at opacity 0, centred on the main screen, without a view
    /// tree yet.
    virtual std::unique_ptr<FloatingPanelSurface> makeFloatingPanel(const FloatingPanelContent& content) = 0;
};

} // namespace tessavane
