/*
 * Reads the stored favourites and resolves their ids to catalogue entries, handing out pointers to
 * those entries rather than copies.
 */
#include "Favorites.h"

#include "core/settings/SettingsReader.h"

namespace tessavane {

std::map<QString, QString> loadFavoriteActionIDs(platform::UserDefaults& userDefaults) {
    return settings::SettingsReader(userDefaults).favoriteActionIDs();
}

std::map<QString, const CornerAction*> loadFavoriteActions(platform::UserDefaults& userDefaults) {
    std::map<QString, const CornerAction*> result;
    // Two keys may store the same id; both then point to one entry.
    for (const auto& [key, id] : loadFavoriteActionIDs(userDefaults))
        if (const CornerAction* action = CornerAction::find(id))
            result.emplace(key, action);
    return result;
}

} // namespace tessavane
