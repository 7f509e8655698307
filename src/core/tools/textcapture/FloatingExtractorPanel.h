#pragma once

#include "TextExtractorManager.h"
#include "core/tools/panels/FloatingToolPanel.h"

#include <memory>

namespace tessavane::tools {

/// The recent-extractions panel (450 × 260, resizable, no smaller): the extraction history with a copy button per
/// row. One window for the process, its content built when shown and dropped once the user has closed it. Main thread
/// only.
class FloatingExtractorPanel {
public:
    FloatingExtractorPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces,
                           std::shared_ptr<TextExtractorManager> history, platform::Pasteboard& pasteboard);
    static std::shared_ptr<FloatingExtractorPanel> shared();

    /// Builds the content when it does not exist, orders the panel front and fades it in.
    void show();
    void hide();
    bool hasContent() const { return m_panel.hasContent(); }
    FloatingToolPanel& panel() { return m_panel; }

private:
    FloatingToolPanel m_panel;
};

} // namespace tessavane::tools
