#include "AppLifecycle.h"

#include "TessavaneApp.h"
#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/engine/TriggerEngine.h"
#include "core/feedback/FeedbackSurfaceFactory.h"
#include "core/feedback/VisualOverlayManager.h"

namespace tessavane {

AppLifecycle::AppLifecycle(platform::Platform& platform, FeedbackSurfaceFactory& surfaces,
                           TourWindowControllerFactory tourWindows)
    : m_platform(platform)
    , m_surfaces(surfaces)
    , m_tourWindows(std::move(tourWindows)) {
    install();
}

AppLifecycle::~AppLifecycle() {
    stop();
}

void AppLifecycle::install() {
    auto& registry = Registry::instance();
    registry.install(&m_platform);
    registry.provide<FeedbackSurfaceFactory>(&m_surfaces);
}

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
    });
}

void AppLifecycle::start(std::function<void()> terminate) {
    // The application object posts the engine's start. The lifecycle is alive whenever it has not stopped: its
    // destructor stops it.
    auto startEngine = [this, stopped = m_stopped] {
        if (*stopped)
            return;
        if (!m_engine)
            makeTriggerEngine();
        m_engine->start();
        m_engine->refreshEventMonitors(m_platform.eventMonitors().modifierFlags());
    };
    m_app = std::make_unique<TessavaneApp>(m_platform, TessavaneApp::Hooks{.startEngine = std::move(startEngine),
                                                                           .terminate = std::move(terminate),
                                                                           .tourWindows = m_tourWindows});
}

void AppLifecycle::stop() {
    if (*m_stopped)
        return;
    *m_stopped = true;
    if (m_engine)
        m_engine->stop();
    m_platform.backgroundQueue().stop();
    m_platform.processes().stop();
    m_engine.reset();
    m_app.reset();
    Registry::instance().reset();
}

void AppLifecycle::relaunch() {
    m_engine.reset();
    m_app.reset();
    Registry::instance().reset();
    install();
}

} // namespace tessavane
