#pragma once

#include "core/feedback/FeedbackSurfaceFactory.h"

namespace tessavane::ui {

/// Makes the Qt windows of the toasts and the trigger overlay.
class QtFeedbackSurfaces final : public FeedbackSurfaceFactory {
public:
    std::unique_ptr<ToastSurface> makeToastSurface() override;
    std::unique_ptr<OverlaySurface> makeOverlaySurface() override;
};

} // namespace tessavane::ui
