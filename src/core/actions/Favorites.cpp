#include "Favorites.h"

namespace tessavane {

std::optional<std::map<QString, QString>>
favoriteIDsFromDictionary(const platform::PropertyValue::Dictionary& dictionary) {
    std::map<QString, QString> result;
    for (const auto& [key, value] : dictionary) {
        const auto text = value.text();
        if (!text)
            return std::nullopt;
        result.emplace(key, *text);
    }
    return result;
}

std::map<QString, QString> loadFavoriteActionIDs(platform::UserDefaults& userDefaults) {
    const auto dictionary = userDefaults.dictionaryValue(QStringLiteral("favoriteActionIDs"));
    if (!dictionary)
        return {};
    return favoriteIDsFromDictionary(*dictionary).value_or(std::map<QString, QString>{});
}

std::map<QString, const CornerAction*> loadFavoriteActions(platform::UserDefaults& userDefaults) {
    std::map<QString, const CornerAction*> result;
    for (const auto& [key, id] : loadFavoriteActionIDs(userDefaults))
        if (const CornerAction* action = CornerAction::find(id))
            result.emplace(key, action);
    return result;
}

} // namespace tessavane
