#pragma once

#include "core/actions/CornerAction.h"
#include "platform/api/UserDefaults.h"

#include <QString>

#include <map>

namespace tessavane {

/// The favourite action ids stored under "favoriteActionIDs"; empty when missing or when any value is not a text.
std::map<QString, QString> loadFavoriteActionIDs(platform::UserDefaults& userDefaults);

/// The catalogue entries of the favourites, keyed by favourite id; ids the catalogue does not know are left out.
std::map<QString, const CornerAction*> loadFavoriteActions(platform::UserDefaults& userDefaults);

} // namespace tessavane
