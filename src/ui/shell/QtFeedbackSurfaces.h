#pragma once

#include "core/feedback/FeedbackSurfaceFactory.h"
#include "platform/api/Screens.h"

namespace tessavane::ui {

/// Makes the Qt windows of the toasts, the trigger overlay and the floating tool panels, handing them the screens they
/// place themselves on.
class QtFeedbackSurfaces final : public FeedbackSurfaceFactory {
public:
    explicit QtFeedbackSurfaces(platform::Screens& screens) : m_screens(screens) {}

    std::unique_ptr<ToastSurface> makeToastSurface() override;
    std::unique_ptr<OverlaySurface> makeOverlaySurface() override;
    /// A `FloatingToolWindow` whose content view fits the content.
    std::unique_ptr<FloatingPanelSurface> makeFloatingPanel(const FloatingPanelContent& content) override;

private:
    platform::Screens& m_screens;
};

} // namespace tessavane::ui
