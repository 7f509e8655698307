// The composition root of the shared instances: each `X::shared()` makes its instance here, on first use, from the
// installed platform's services and the instances it consults. Only the lifecycle and main.cpp call them; everything
// else is handed what it uses.

#include "SwitcherWiring.h"
#include "UpdateManager.h"
#include "WindowManager.h"

#include "core/actions/ActionContext.h"
#include "core/actions/KeepAwake.h"
#include "core/actions/MaximizeFrames.h"
#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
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
#include "core/views/PositionBeingAssigned.h"
#include "core/views/PositionScreenServices.h"
#include "platform/api/Platform.h"

namespace tessavane {

// The configuration, the application object's managers and the screens' slot.

SystemHotCornersManager& SystemHotCornersManager::shared() {
    // The lambda captures nothing and asks for the platform only when it runs, so a platform must
    // be installed before the first call. The dereference hands out a plain reference, which
    // shares no ownership: it is good only while something else keeps the instance alive.
    return *Registry::instance().shared<SystemHotCornersManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<SystemHotCornersManager>(platform.mainQueue(), platform.preferenceDomains(),
                                                         platform.runningApplications());
    });
}

// Asking for this manager can make two instances: its factory calls
// SystemHotCornersManager::shared() while it is itself being run. That dependency goes one way. A
// call back from the hot corners' factory to this one would make each wait on the other's
// construction.
ActionSetManager& ActionSetManager::shared() {
    return *Registry::instance().shared<ActionSetManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<ActionSetManager>(platform.mainQueue(), platform.files(), platform.console(),
                                                  platform.clock(), platform.launcher(),
                                                  SystemHotCornersManager::shared());
    });
}

WindowManager& WindowManager::shared() {
    return *Registry::instance().shared<WindowManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<WindowManager>(platform.mainQueue(), platform.userDefaults(),
                                               platform.activationPolicySwitch(), platform.runningApplications());
    });
}

UpdateManager& UpdateManager::shared() {
    return *Registry::instance().shared<UpdateManager>([] {
        auto& platform = thePlatform();
        // The services are given by name, and C++ requires designated initialisers to stand in the
        // order the struct declares its fields. A new service therefore goes at its declared
        // place, not simply at the end.
        return std::make_shared<UpdateManager>(UpdateManager::Services{
            .mainQueue = platform.mainQueue(),
            .network = platform.networkFetch(),
            .defaults = platform.userDefaults(),
            .launcher = platform.launcher(),
            .runningApplications = platform.runningApplications(),
            .alerts = platform.alerts(),
            .bundle = platform.bundleInfo(),
        });
    });
}

PositionBeingAssigned& PositionBeingAssigned::shared() {
    // No factory is passed, because this instance takes nothing from the platform or from another
    // shared instance.
    return *Registry::instance().shared<PositionBeingAssigned>();
}

// Returns a new bundle by value on each call; the bundle itself is not registered, only the
// managers in it are. Braces are evaluated left to right, so on a cold start ActionSetManager
// comes first and its factory already makes the SystemHotCornersManager, which the second entry
// then finds.
PositionScreenServices PositionScreenServices::shared() {
    auto& platform = thePlatform();
    return {ActionSetManager::shared(), SystemHotCornersManager::shared(), platform.userDefaults(), platform.launcher(),
            PositionBeingAssigned::shared()};
}

// MARK: - The application switcher, its quitter and cleaner, and its icons

std::shared_ptr<tools::AppSwitcherManager> makeAppSwitcher(platform::Platform& platform,
                                                           tools::SwitcherPanelFactory& panels,
                                                           std::shared_ptr<tools::AppIconCache> icons) {
    // Each call makes its own quitter and cleaner, so two switchers made here never share them,
    // though both work on the same platform services. The services are matched by position, so
    // their order must follow the struct's declaration.
    auto quitter = std::make_shared<tools::AppQuitter>(tools::AppQuitter::Services{
        platform.backgroundQueue(), platform.runningApplications(), platform.processes(), platform.processTable(),
        platform.processSignals(), platform.windows(), platform.accessibilityWindows()});
    auto cleaner = std::make_shared<tools::ResidualCleaner>(tools::ResidualCleaner::Services{
        platform.mainQueue(), platform.backgroundQueue(), platform.launcher(), platform.runningApplications(),
        platform.windows(), platform.desktops(), platform.processTable(), platform.memoryStatistics(),
        platform.processSignals(), platform.blockingSleep()});
    // The icon cache, quitter and cleaner are moved in, so the local pointers are empty afterwards
    // and must not be used past this call. The panel factory goes in by reference: this function
    // takes no ownership of it.
    return tools::AppSwitcherManager::create({platform.mainQueue(), platform.backgroundQueue(), platform.clock(),
                                              platform.launcher(), platform.runningApplications(), platform.processes(),
                                              platform.processTable(), platform.memoryStatistics(), platform.desktops(),
                                              platform.windows(), platform.accessibilityWindows(),
                                              platform.eventMonitors(), platform.screens()},
                                             panels, std::move(icons), std::move(quitter), std::move(cleaner));
}

// Returns the shared pointer itself, unlike the accessors that return a reference, so a switcher
// given this cache holds a share in it.
std::shared_ptr<tools::AppIconCache> tools::AppIconCache::shared() {
    return Registry::instance().shared<AppIconCache>(
        [] { return std::make_shared<AppIconCache>(thePlatform().runningApplications()); });
}

// The panel factory is looked up in the registry as a service, not taken from the platform, so it
// has to be registered before the first call. The icon cache is the shared one, made on the way if
// nobody asked for it earlier.
std::shared_ptr<tools::AppSwitcherManager> tools::AppSwitcherManager::shared() {
    return Registry::instance().shared<AppSwitcherManager>([] {
        return makeAppSwitcher(thePlatform(), Registry::instance().service<SwitcherPanelFactory>(),
                               AppIconCache::shared());
    });
}

// The feedback, the tools the actions open, and the actions' context.

ToastWindowController& ToastWindowController::shared() {
    return *Registry::instance().shared<ToastWindowController>([] {
        auto& platform = thePlatform();
        return std::make_shared<ToastWindowController>(platform.mainQueue(), platform.screens(),
                                                       platform.userDefaults(),
                                                       Registry::instance().service<FeedbackSurfaceFactory>());
    });
}

// Only the main queue is fetched now; the controller is looked up when the lambda runs, so making
// a Toasts does not make the controller. The explicit return type matters: without it the lambda
// would return by value and try to copy the controller.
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

// The panel gets the same TextExtractorManager as TextExtractionCoordinator, whichever of the two
// is made first, so both work on one manager.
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
        // The last service is a lambda, so making the coordinator does not make the panel; the
        // first run of the lambda does. The pointer returned by shared() lives until the end of
        // that statement and so keeps the panel alive throughout show().
        return std::make_shared<TextExtractionCoordinator>(TextExtractionCoordinator::Services{
            platform.mainQueue(), platform.backgroundQueue(), platform.pasteboard(), platform.alerts(),
            platform.launcher(), platform.runningApplications(), platform.userDefaults(), platform.screenCapture(),
            platform.textRecognition(), TextExtractorManager::shared(),
            [] { FloatingExtractorPanel::shared()->show(); }});
    });
}

ColorHistoryManager& ColorHistoryManager::shared() {
    return *Registry::instance().shared<ColorHistoryManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<ColorHistoryManager>(platform.userDefaults(), platform.colorSampler());
    });
}

// On first use this also brings the ColorHistoryManager into being, the same one the actions reach
// through their colorHistory service, so panel and actions see one history.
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

// Returns a new context by value on each call. The lambdas capture nothing, so a context may be
// copied or kept without holding on to any of the tools.
ActionContext ActionContext::shared() {
    // Each tool is asked for when an action uses it, never before, and always the one of that moment.
    ToolServices toolServices{
        .textExtraction = [] { return tools::TextExtractionCoordinator::shared(); },
        .toggleAppSwitcher = [] { tools::AppSwitcherManager::shared()->toggle(); },
        .messagePanel = []() -> tools::FloatingPanel& { return tools::FloatingPanel::shared(); },
        .colorHistory = []() -> tools::ColorHistoryManager& { return tools::ColorHistoryManager::shared(); },
        .colorHistoryPanel = []() -> tools::FloatingPickerPanel& { return tools::FloatingPickerPanel::shared(); },
    };
    // KeepAwake and MaximizeFrames are fetched here and now, while the toast controller and the
    // tools wait behind lambdas. C++ leaves the order of these arguments open, which does no harm
    // since neither instance's accessor asks for the other.
    return of(
        thePlatform(), KeepAwake::shared(), MaximizeFrames::shared(),
        []() -> ToastWindowController& { return ToastWindowController::shared(); }, std::move(toolServices));
}

} // namespace actions

} // namespace tessavane
