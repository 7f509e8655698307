#pragma once

#include "core/actions/CornerAction.h"
#include "core/config/ActionSet.h"
#include "platform/api/PropertyValue.h"

#include <QString>

#include <map>
#include <optional>

namespace tessavane {

/// The text that stands for one position of a set: the entry's title, or a name derived from its input.
QString assignmentTitle(CornerPosition::Corner position, const ActionSet& set);

/// The favourite action ids stored under "favoriteActionIDs"; empty when missing or when any value is not a text.
std::map<QString, QString> loadFavoriteActionIDs();

/// The same entries when every value is a text; nothing otherwise.
std::optional<std::map<QString, QString>>
favoriteIDsFromDictionary(const platform::PropertyValue::Dictionary& dictionary);

/// The catalogue entries of the favourites, keyed by favourite id; ids the catalogue does not know are left out.
std::map<QString, const CornerAction*> loadFavoriteActions();

/// The text without its first `count` user-perceived characters.
QString dropFirstCharacters(const QString& text, qsizetype count);

} // namespace tessavane
