/*
 * Assembles the program on a platform and takes it apart again. The constructor fills the
 * registry; start creates the shared instances, then the delegate and the application object over
 * them, while the trigger engine is made later by a hook that the application object posts. Engine
 * and application object refer to the registry's instances, so stop and relaunch drop both before
 * they reset the registry. The m_stopped flag is shared with that hook, which lets a start that
 * comes due too late do nothing.
 */
#include "AppLifecycle.h"

#include "AppDelegate.h"
#include "TessavaneApp.h"
#include "UpdateManager.h"
#include "WindowManager.h"
#include "core/actions/ActionContext.h"
#include "core/actions/KeepAwake.h"
#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/engine/TriggerEngine.h"
#include "core/feedback/FeedbackSurfaceFactory.h"
#include "core/feedback/VisualOverlayManager.h"
#include "core/tools/switcher/SwitcherPanel.h"

namespace tessavane {

// The body tests the member because the parameter has been moved from by then. The test comes
// before install, so a missing factory is reported before the registry is touched.
AppLifecycle::AppLifecycle(platform::Platform& platform, FeedbackSurfaceFactory& surfaces,
                           TourWindowControllerFactory tourWindows, tools::SwitcherPanelFactory& switcherPanels)
    : m_platform(platform)
    , m_surfaces(surfaces)
    , m_tourWindows(std::move(tourWindows))
    , m_switcherPanels(switcherPanels) {
    // A wiring fault, found at once rather than when a first run reaches the tour.
    if (!m_tourWindows)
        m_platform.console().fatal(QStringLiteral("AppLifecycle: no tour window factory"));
    install();
}

AppLifecycle::~AppLifecycle() {
    stop();
}

// Called by the constructor and again by relaunch, whose reset clears the registry. The registry
// receives addresses of objects this class does not own, so they must outlive it.
void AppLifecycle::install() {
    auto& registry = Registry::instance();
    registry.install(&m_platform);
    registry.provide<FeedbackSurfaceFactory>(&m_surfaces);
    registry.provide<tools::SwitcherPanelFactory>(&m_switcherPanels);
}

// Runs from the posted hook, after start has made the action sets and the hot-corner reader, so
// those shared calls find existing instances.
void AppLifecycle::makeTriggerEngine() {
    m_engine = std::make_unique<TriggerEngine>(TriggerEngine::Services{
        .mainQueue = m_platform.mainQueue(),
        .runningApplications = m_platform.runningApplications(),
        .session = m_platform.session(),
        .screens = m_platform.screens(),
        .eventMonitors = m_platform.eventMonitors(),
        .sounds = m_platform.sounds(),
        .userDefaults = m_platform.userDefaults(),
        .trayIcon = m_platform.trayIcon(),
        .actionSets = ActionSetManager::shared(),
        .hotCorners = SystemHotCornersManager::shared(),
        .overlay = VisualOverlayManager::shared(),
        .actions = actions::ActionContext::shared(),
    });
}

void AppLifecycle::start(std::function<void()> terminate) {
    // The application object posts the engine's start. The lifecycle is alive whenever it has not stopped: its
    // destructor stops it.
    auto startEngine = [this, stopped = m_stopped] {
        // Read through the hook's own copy of the shared pointer, so no member is touched if the
        // lifecycle is already gone.
        if (*stopped)
            return;
        // An engine that already exists is kept and started again, not replaced.
        if (!m_engine)
            makeTriggerEngine();
        m_engine->start();
        // The modifier flags are read at this moment, not when start was called, because keys may
        // have been pressed or released in between.
        m_engine->refreshEventMonitors(m_platform.eventMonitors().modifierFlags());
    };

    // Each shared instance is made at its place in the order: the update checker schedules its automatic checks as
    // it is made, the store loads the configuration (and makes the hot-corner reader it consults).
    actions::KeepAwake& keepAwake = actions::KeepAwake::shared();
    UpdateManager& updateManager = UpdateManager::shared();
    ActionSetManager& actionSets = ActionSetManager::shared();
    SystemHotCornersManager& hotCorners = SystemHotCornersManager::shared();
    WindowManager& windowManager = WindowManager::shared();
    // Then the delegate and the application object over them, and the application object's own start.
    auto delegate = std::make_unique<AppDelegate>(AppDelegate::Services{
        .mainQueue = m_platform.mainQueue(),
        .defaults = m_platform.userDefaults(),
        .activationPolicy = m_platform.activationPolicySwitch(),
        .launcher = m_platform.launcher(),
        .runningApplications = m_platform.runningApplications(),
        .eventMonitors = m_platform.eventMonitors(),
        .alerts = m_platform.alerts(),
        .keepAwake = keepAwake,
        .windowManager = windowManager,
        .tourWindows = m_tourWindows,
    });
    // Takes ownership of the delegate. The bundle information is passed as a function, so it is
    // asked for when needed and not copied now.
    m_app = std::make_unique<TessavaneApp>(
        TessavaneApp::Services{
            .mainQueue = m_platform.mainQueue(),
            .defaults = m_platform.userDefaults(),
            .launcher = m_platform.launcher(),
            .runningApplications = m_platform.runningApplications(),
            .launchAtLogin = m_platform.launchAtLogin(),
            .console = m_platform.console(),
            .trayIcon = m_platform.trayIcon(),
            .singleInstance = m_platform.singleInstance(),
            .bundleInfo = [&platform = m_platform] { return platform.bundleInfo(); },
        },
        TessavaneApp::Instances{
            .updateManager = updateManager,
            .actionSets = actionSets,
            .hotCorners = hotCorners,
            .windowManager = windowManager,
        },
        std::move(delegate),
        TessavaneApp::Hooks{.startEngine = std::move(startEngine),
                            .terminate = std::move(terminate),
                            .actions = actions::ActionContext::shared()});
    // Comes after the assignment, so app() already returns the object to whatever runs during its
    // start.
    m_app->start();
}

// The flag is set first and is not cleared again, so the destructor after an explicit stop does
// nothing, and an engine start still waiting in the queue is dropped.
void AppLifecycle::stop() {
    if (*m_stopped)
        return;
    *m_stopped = true;
    // Null when the posted start has not run yet. The engine stops while all it refers to still
    // exists.
    if (m_engine)
        m_engine->stop();
    // Both are stopped before anything is destroyed, so that no late completion reaches an object
    // that is gone.
    m_platform.backgroundQueue().stop();
    m_platform.processes().stop();
    m_engine.reset();
    m_app.reset();
    Registry::instance().reset();
}

// Leaves m_stopped false, so a later start can bring up an engine again; relaunch itself starts
// nothing, and the caller has to call start.
void AppLifecycle::relaunch() {
    m_engine.reset();
    m_app.reset();
    Registry::instance().reset();
    install();
}

} // namespace tessavane
