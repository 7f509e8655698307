#include "Favorites.h"

#include "core/common/Registry.h"
#include "core/settings/SettingsReader.h"

namespace tessavane {

std::map<QString, QString> loadFavoriteActionIDs() {
    return settings::SettingsReader(thePlatform().userDefaults()).favoriteActionIDs();
}

std::map<QString, const CornerAction*> loadFavoriteActions() {
    std::map<QString, const CornerAction*> result;
    for (const auto& [key, id] : loadFavoriteActionIDs())
        if (const CornerAction* action = CornerAction::find(id))
            result.emplace(key, action);
    return result;
}

} // namespace tessavane
