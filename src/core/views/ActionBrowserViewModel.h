#pragma once

#include "ActionSection.h"
#include "core/actions/CornerAction.h"

#include <QString>

#include <span>
#include <vector>

namespace tessavane::platform {
class UserDefaults;
}

namespace tessavane {

/// What the Actions screen shows: the catalogue grouped into its sections, narrowed by the search text, and the
/// favourite star of each entry. The favourites live in the user defaults only and are read afresh at every call,
/// so the screen and every other reader always agree.
class ActionBrowserViewModel {
public:
    ActionBrowserViewModel(platform::UserDefaults& defaults, std::span<const CornerAction> catalogue);

    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text) { m_searchText = text; }

    /// The entries the search text finds, in catalogue order (see `filteredActions`).
    std::vector<const CornerAction*> filteredActions() const;
    /// The sections that hold at least one found entry, in screen order.
    std::vector<ActionSection> sections() const;
    /// All seven sections with every entry of their category, whatever the search text.
    std::vector<ActionSection> allSections() const;

    /// Whether the id is a key of the stored favourites.
    bool isFavorite(const QString& id) const;
    /// The symbol of the entry's star: "star.fill" for a favourite, else "star".
    QString favoriteStar(const QString& id) const;
    /// Adds the id (mapped to itself) to the favourites or removes it, and stores the whole map at once. Favourites
    /// that cannot be read count as none, so the unreadable value is replaced.
    void toggleFavorite(const QString& id);

private:
    std::vector<ActionSection> sectionsOf(const std::vector<const CornerAction*>& actions, bool keepEmpty) const;

    platform::UserDefaults& m_defaults;
    std::span<const CornerAction> m_catalogue;
    QString m_searchText;
};

} // namespace tessavane
