// The composition root's wiring of the shared instances: each `X::shared()` reads the registry here, creating its
// instance on first use with the installed platform's services and the other shared instances it takes, and nothing
// else in the program reads the registry for them.

#include "core/actions/ActionContext.h"
#include "core/actions/KeepAwake.h"
#include "core/actions/MaximizeFrames.h"
#include "core/common/Registry.h"
#include "core/feedback/FeedbackSurfaceFactory.h"
#include "core/feedback/ToastWindowController.h"
#include "core/feedback/Toasts.h"
#include "core/feedback/VisualOverlayManager.h"
#include "core/tools/color/ColorHistoryManager.h"
#include "core/tools/color/FloatingPickerPanel.h"
#include "core/tools/panels/FloatingPanel.h"
#include "core/tools/switcher/AppSwitcherManager.h"
#include "core/tools/textcapture/FloatingExtractorPanel.h"
#include "core/tools/textcapture/TextExtractionCoordinator.h"
#include "core/tools/textcapture/TextExtractorManager.h"
#include "platform/api/Platform.h"

namespace tessavane {

// The feedback, the tools the actions open, and the actions' context.

ToastWindowController& ToastWindowController::shared() {
    return *Registry::instance().shared<ToastWindowController>([] {
        auto& platform = thePlatform();
        return std::make_shared<ToastWindowController>(platform.mainQueue(), platform.screens(),
                                                       platform.userDefaults(),
                                                       Registry::instance().service<FeedbackSurfaceFactory>());
    });
}

Toasts Toasts::shared() {
    return Toasts{thePlatform().mainQueue(),
                  []() -> ToastWindowController& { return ToastWindowController::shared(); }};
}

VisualOverlayManager& VisualOverlayManager::shared() {
    return *Registry::instance().shared<VisualOverlayManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<VisualOverlayManager>(platform.mainQueue(), platform.userDefaults(),
                                                      Registry::instance().service<FeedbackSurfaceFactory>());
    });
}

namespace tools {

std::shared_ptr<TextExtractorManager> TextExtractorManager::shared() {
    return Registry::instance().shared<TextExtractorManager>(
        [] { return std::make_shared<TextExtractorManager>(thePlatform().userDefaults()); });
}

std::shared_ptr<FloatingExtractorPanel> FloatingExtractorPanel::shared() {
    return Registry::instance().shared<FloatingExtractorPanel>([] {
        auto& platform = thePlatform();
        return std::make_shared<FloatingExtractorPanel>(platform.mainQueue(),
                                                        Registry::instance().service<FeedbackSurfaceFactory>(),
                                                        TextExtractorManager::shared(), platform.pasteboard());
    });
}

std::shared_ptr<TextExtractionCoordinator> TextExtractionCoordinator::shared() {
    return Registry::instance().shared<TextExtractionCoordinator>([] {
        auto& platform = thePlatform();
        return std::make_shared<TextExtractionCoordinator>(TextExtractionCoordinator::Services{
            platform.mainQueue(), platform.backgroundQueue(), platform.pasteboard(), platform.alerts(),
            platform.workspace(), platform.userDefaults(), platform.screenCapture(), platform.textRecognition(),
            TextExtractorManager::shared(), [] { FloatingExtractorPanel::shared()->show(); }});
    });
}

ColorHistoryManager& ColorHistoryManager::shared() {
    return *Registry::instance().shared<ColorHistoryManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<ColorHistoryManager>(platform.userDefaults(), platform.colorSampler());
    });
}

FloatingPickerPanel& FloatingPickerPanel::shared() {
    return *Registry::instance().shared<FloatingPickerPanel>([] {
        auto& platform = thePlatform();
        return std::make_shared<FloatingPickerPanel>(platform.mainQueue(),
                                                     Registry::instance().service<FeedbackSurfaceFactory>(),
                                                     ColorHistoryManager::shared(), platform.pasteboard());
    });
}

FloatingPanel& FloatingPanel::shared() {
    return *Registry::instance().shared<FloatingPanel>([] {
        return std::make_shared<FloatingPanel>(thePlatform().mainQueue(),
                                               Registry::instance().service<FeedbackSurfaceFactory>());
    });
}

} // namespace tools

namespace actions {

KeepAwake& KeepAwake::shared() {
    return *Registry::instance().shared<KeepAwake>();
}

std::shared_ptr<MaximizeFrames> MaximizeFrames::shared() {
    return Registry::instance().shared<MaximizeFrames>();
}

ActionContext ActionContext::shared() {
    // Each tool is asked for when an action uses it, never before, and always the one of that moment.
    ToolServices toolServices{
        .textExtraction = [] { return tools::TextExtractionCoordinator::shared(); },
        .toggleAppSwitcher = [] { tools::AppSwitcherManager::shared()->toggle(); },
        .messagePanel = []() -> tools::FloatingPanel& { return tools::FloatingPanel::shared(); },
        .colorHistory = []() -> tools::ColorHistoryManager& { return tools::ColorHistoryManager::shared(); },
        .colorHistoryPanel = []() -> tools::FloatingPickerPanel& { return tools::FloatingPickerPanel::shared(); },
    };
    return of(
        thePlatform(), KeepAwake::shared(), MaximizeFrames::shared(),
        []() -> ToastWindowController& { return ToastWindowController::shared(); }, std::move(toolServices));
}

} // namespace actions

} // namespace tessavane
