/*
 * Looks up the shared settings manager in the registry on each call.
 */
#include "SettingsManager.h"

#include "core/common/Registry.h"

namespace tessavane {

SettingsManager& SettingsManager::shared() {
    return *Registry::instance().shared<SettingsManager>();
}

} // namespace tessavane
