/*
 * Groups the action catalogue under fixed headings and reads or changes the favourites in the user
 * defaults. `sections` and `allSections` both go through `sectionsOf` and differ only in whether
 * the search text narrows the entries and whether empty rows stay. The results hold pointers into
 * the catalogue span, so the catalogue must outlive them.
 */
#include "ActionBrowserViewModel.h"

#include "ActionSearch.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsTable.h"
#include "platform/api/UserDefaults.h"

#include <array>

namespace tessavane {

namespace {

// The texts are plain character pointers so that the table can be constexpr. `sectionsOf` decodes
// them as UTF-8 because the media description holds an apostrophe outside ASCII.
struct SectionHeading {
    ActionCategory category;
    const char* title;
    const char* description;
};

// The screen's rows, in order. The category "file" has no entries and so no row.
constexpr std::array<SectionHeading, 7> kHeadings{{
    {ActionCategory::system, "System Actions",
     "Browse a set of essential system utilities and controls you can trigger instantly."},
    {ActionCategory::app, "App Actions", "Trigger in App Actions"},
    {ActionCategory::template_, "Template Actions", "Configure these actions for custom websites, apps, and more."},
    {ActionCategory::tool, "Tools", "A collection of built-in utilities for quick access to useful system features"},
    {ActionCategory::capture, "Capture", "Capture your screen with screenshot tools."},
    {ActionCategory::media, "Media", "Control your computer\u2019s sound and playback settings."},
    {ActionCategory::window, "Window Management",
     "Organize, move, or resize windows to improve your multitasking flow."},
}};

} // namespace

ActionBrowserViewModel::ActionBrowserViewModel(platform::UserDefaults& defaults,
                                               std::span<const CornerAction> catalogue)
    : m_defaults(defaults)
    , m_catalogue(catalogue) {}

std::vector<const CornerAction*> ActionBrowserViewModel::filteredActions() const {
    // The qualified name is needed: inside the class, the member of the same name hides the free
    // search function.
    return tessavane::filteredActions(m_catalogue, m_searchText);
}

std::vector<ActionSection> ActionBrowserViewModel::sections() const {
    return sectionsOf(filteredActions(), false);
}

std::vector<ActionSection> ActionBrowserViewModel::allSections() const {
    // An empty text finds every entry, so the current search is bypassed without being changed.
    return sectionsOf(tessavane::filteredActions(m_catalogue, QString()), true);
}

std::vector<ActionSection> ActionBrowserViewModel::sectionsOf(const std::vector<const CornerAction*>& actions,
                                                              bool keepEmpty) const {
    std::vector<ActionSection> result;
    // Going through the headings outside and the entries inside gives rows in table order and
    // entries in catalogue order. If a search finds two media entries and one app entry, the
    // result is "App Actions" with one, then "Media" with two. An entry whose category has no
    // heading lands in no row.
    for (const SectionHeading& heading : kHeadings) {
        ActionSection section{
            heading.category, QString::fromUtf8(heading.title), QString::fromUtf8(heading.description), {}};
        for (const CornerAction* action : actions)
            if (action->category == heading.category)
                section.actions.push_back(action);
        if (keepEmpty || !section.actions.empty())
            result.push_back(std::move(section));
    }
    return result;
}

bool ActionBrowserViewModel::isFavorite(const QString& id) const {
    return settings::SettingsReader(m_defaults).favoriteActionIDs().contains(id);
}

QString ActionBrowserViewModel::favoriteStar(const QString& id) const {
    return isFavorite(id) ? QStringLiteral("star.fill") : QStringLiteral("star");
}

void ActionBrowserViewModel::toggleFavorite(const QString& id) {
    std::map<QString, QString> favorites = settings::SettingsReader(m_defaults).favoriteActionIDs();
    // `erase` returns how many keys it removed: 1 means the id was a favourite and is now gone, 0
    // means it was absent and gets added.
    if (!favorites.erase(id))
        favorites.emplace(id, id);
    platform::PropertyValue::Dictionary stored;
    for (const auto& [key, value] : favorites)
        stored.emplace(key, value);
    m_defaults.set(settings::definitionOf(settings::Setting::favoriteActionIDs).key, stored);
}

} // namespace tessavane
