/*
 * Creates a new hidden window on each call and hands over its ownership; m_screens must outlive
 * the window, which keeps a reference.
 */
#include "QtFeedbackSurfaces.h"

#include "OverlayWindow.h"
#include "ToastPanel.h"

namespace tessavane::ui {

std::unique_ptr<ToastSurface> QtFeedbackSurfaces::makeToastSurface() {
    return std::make_unique<ToastPanel>(m_screens);
}

std::unique_ptr<OverlaySurface> QtFeedbackSurfaces::makeOverlaySurface() {
    return std::make_unique<OverlayWindow>(m_screens);
}

} // namespace tessavane::ui
