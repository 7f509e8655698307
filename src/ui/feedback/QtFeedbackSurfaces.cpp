#include "QtFeedbackSurfaces.h"

#include "OverlayWindow.h"
#include "ToastPanel.h"

namespace tessavane::ui {

std::unique_ptr<ToastSurface> QtFeedbackSurfaces::makeToastSurface() {
    return std::make_unique<ToastPanel>();
}

std::unique_ptr<OverlaySurface> QtFeedbackSurfaces::makeOverlaySurface() {
    return std::make_unique<OverlayWindow>();
}

} // namespace tessavane::ui
