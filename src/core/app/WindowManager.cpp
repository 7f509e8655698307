#include "WindowManager.h"

#include "core/common/Registry.h"
#include "core/settings/SettingsReader.h"
#include "platform/api/ActivationPolicySwitch.h"

namespace tessavane {

using platform::ActivationPolicy;

WindowManager::WindowManager(platform::UserDefaults& defaults, platform::ActivationPolicySwitch& activationPolicy)
    : m_defaults(defaults)
    , m_activationPolicy(activationPolicy) {}

WindowManager& WindowManager::shared() {
    return *Registry::instance().shared<WindowManager>([] {
        auto& platform = thePlatform();
        return std::make_shared<WindowManager>(platform.userDefaults(), platform.activationPolicySwitch());
    });
}

ActivationPolicy WindowManager::wantedPolicy(bool showInDock, bool windowVisible) {
    return showInDock || windowVisible ? ActivationPolicy::regular : ActivationPolicy::accessory;
}

void WindowManager::updateActivationPolicy(std::optional<bool> windowVisible) {
    const bool visible = windowVisible.value_or(m_mainWindowVisible && m_mainWindowVisible());
    const ActivationPolicy wanted = wantedPolicy(settings::SettingsReader(m_defaults).showInDock(), visible);
    if (m_activationPolicy.policy() != wanted)
        m_activationPolicy.setPolicy(wanted);
}

} // namespace tessavane
