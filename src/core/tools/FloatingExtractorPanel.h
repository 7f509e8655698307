#pragma once

#include "ExtractorPanelSurface.h"

#include <memory>

namespace tessavane::platform {
class MainQueue;
}

namespace tessavane::tools {

/// The recent-extractions panel: one window for the process, its content built when shown and dropped once the user
/// has closed it.
class FloatingExtractorPanel : public std::enable_shared_from_this<FloatingExtractorPanel> {
public:
    static constexpr double fadeInSeconds = 0.25;

    /// Makes the window at once (hidden, transparent).
    FloatingExtractorPanel(platform::MainQueue& mainQueue, ExtractorPanelSurfaceFactory& surfaces);
    static std::shared_ptr<FloatingExtractorPanel> shared();

    /// Builds the content when it does not exist, orders the panel front and fades it in.
    void show();
    /// Makes the panel transparent at once; on the next turn of the main queue its content is dropped unless it is
    /// still on screen.
    void hide();
    bool hasContent() const { return m_hasContent; }

private:
    void setupContent();

    platform::MainQueue& m_mainQueue;
    std::unique_ptr<ExtractorPanelSurface> m_surface;
    bool m_hasContent = false;
};

} // namespace tessavane::tools
