#include "AppLifecycle.h"

#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/engine/TriggerEngine.h"
#include "core/feedback/FeedbackSurfaceFactory.h"

namespace tessavane {

AppLifecycle::AppLifecycle(platform::Platform& platform, FeedbackSurfaceFactory& surfaces)
    : m_platform(platform)
    , m_surfaces(surfaces) {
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

void AppLifecycle::start() {
    ActionSetManager::shared();
    m_platform.mainQueue().post([&platform = m_platform, stopped = m_stopped] {
        if (*stopped)
            return;
        startTriggerEngine();
        refreshEventMonitors(platform.eventMonitors().modifierFlags());
    });
}

void AppLifecycle::stop() {
    if (*m_stopped)
        return;
    *m_stopped = true;
    stopTriggerEngine();
    m_platform.backgroundQueue().stop();
    m_platform.processes().stop();
    Registry::instance().reset();
}

void AppLifecycle::relaunch() {
    Registry::instance().reset();
    install();
}

} // namespace tessavane
