#pragma once

#include "FeedbackSurfaceFactory.h"

namespace tessavane {

/// A window factory for runs that show nothing (benchmarks, desktop tests of the engine): its windows accept every
/// request and never appear. A fade never ends, so its completion is never called.
class NoFeedbackSurfaces final : public FeedbackSurfaceFactory {
public:
    std::unique_ptr<ToastSurface> makeToastSurface() override;
    std::unique_ptr<OverlaySurface> makeOverlaySurface() override;
    std::unique_ptr<FloatingPanelSurface> makeFloatingPanel(const FloatingPanelContent& content) override;
};

} // namespace tessavane
