/*
 * Joins the colour history model to a floating tool panel, to which showing and hiding are passed
 * on.
 */
#include "FloatingPickerPanel.h"

#include "core/feedback/FeedbackSurfaceFactory.h"

namespace tessavane::tools {

// The view's content holds a pointer to `m_model`, which is declared before `m_panel` and so is
// destroyed after it.
FloatingPickerPanel::FloatingPickerPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces,
                                         ColorHistoryManager& history, platform::Pasteboard& pasteboard)
    : m_model(history, pasteboard)
    , m_panel(mainQueue, surfaces,
              FloatingPanelContent{.size = QSizeF(450, 260),
                                   .resizable = true,
                                   .view = FloatingColorHistoryContent{&m_model},
                                   .name = QStringLiteral("Recent Colors")}) {}

void FloatingPickerPanel::show() {
    m_panel.show(false);
}

void FloatingPickerPanel::hide() {
    m_panel.hide();
}

} // namespace tessavane::tools
