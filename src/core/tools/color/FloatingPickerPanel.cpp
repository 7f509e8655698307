#include "FloatingPickerPanel.h"

#include "core/common/Registry.h"
#include "core/feedback/FeedbackSurfaceFactory.h"

namespace tessavane::tools {

FloatingPickerPanel::FloatingPickerPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces,
                                         ColorHistoryManager& history, platform::Pasteboard& pasteboard)
    : m_model(history, pasteboard)
    , m_panel(mainQueue, surfaces,
              FloatingPanelContent{.size = QSizeF(450, 260),
                                   .resizable = true,
                                   .view = FloatingColorHistoryContent{&m_model},
                                   .name = QStringLiteral("Recent Colors")}) {}

FloatingPickerPanel& FloatingPickerPanel::shared() {
    return *Registry::instance().shared<FloatingPickerPanel>([] {
        auto& platform = thePlatform();
        return std::make_shared<FloatingPickerPanel>(platform.mainQueue(),
                                                     Registry::instance().service<FeedbackSurfaceFactory>(),
                                                     ColorHistoryManager::shared(), platform.pasteboard());
    });
}

void FloatingPickerPanel::show() {
    m_panel.show(false);
}

void FloatingPickerPanel::hide() {
    m_panel.hide();
}

} // namespace tessavane::tools
