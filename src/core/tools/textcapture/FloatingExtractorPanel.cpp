/*
 * Sets up a floating tool panel with the text extraction history as its content and passes showing
 * and hiding on to it.
 */
#include "FloatingExtractorPanel.h"

#include "core/feedback/FeedbackSurfaceFactory.h"

namespace tessavane::tools {

// The panel's content shares ownership of the history but holds the pasteboard only as a pointer,
// so the pasteboard must outlive the panel.
FloatingExtractorPanel::FloatingExtractorPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces,
                                               std::shared_ptr<TextExtractorManager> history,
                                               platform::Pasteboard& pasteboard)
    : m_panel(mainQueue, surfaces,
              FloatingPanelContent{.size = QSizeF(450, 260),
                                   .resizable = true,
                                   .view = FloatingExtractedTextContent{std::move(history), &pasteboard},
                                   .name = QStringLiteral("Recent Text")}) {}

void FloatingExtractorPanel::show() {
    m_panel.show(false);
}

void FloatingExtractorPanel::hide() {
    m_panel.hide();
}

} // namespace tessavane::tools
