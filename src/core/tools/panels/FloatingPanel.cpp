/*
 * Stores a message and shows it through a floating tool panel, whose view gets the text by calling
 * back into this object.
 */
#include "FloatingPanel.h"

#include "core/feedback/FeedbackSurfaceFactory.h"

namespace tessavane::tools {

FloatingPanel::FloatingPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces)
    : m_panel(mainQueue, surfaces,
              FloatingPanelContent{.size = QSizeF(375, 230),
                                   .resizable = false,
                                   .view = FloatingMessageContent{[this] { return m_currentMessage; }},
                                   .name = QStringLiteral("Result")}) {}

void FloatingPanel::setMessage(const QString& message) {
    // Stored before the renewal, so that a new content view that calls back finds the new text.
    m_currentMessage = message;
    m_panel.renewContent();
}

void FloatingPanel::show() {
    m_panel.show(true);
}

void FloatingPanel::hide() {
    m_panel.hide();
}

} // namespace tessavane::tools
