/*
 * Checks the action browser's model: how a search text narrows the catalogue, how the result is
 * grouped into titled sections, and how stars are stored. The model works on the simulated user
 * defaults and the real catalogue. Searches go through the free function filteredActions, which
 * the tests also call directly to compare with the model's answer. Favourites live in the defaults
 * under one key, and the tests read and write that key behind the model's back to show that it
 * keeps no stale copy.
 */
#include "core/views/ActionBrowserViewModel.h"
#include "core/actions/Favorites.h"
#include "core/views/ActionSearch.h"
#include "support/SimTest.h"

#include <QStringList>

namespace tessavane {
namespace {

using platform::PropertyValue;

class ActionBrowserViewModelTest : public test::SimTest {
protected:
    // The base class is constructed first, so sim() can already be used in this initializer.
    ActionBrowserViewModel model{sim().userDefaults(), CornerAction::catalogue()};

    // Ids print readably when a comparison fails, which pointers would not.
    static QStringList ids(const std::vector<const CornerAction*>& actions) {
        QStringList result;
        for (const CornerAction* action : actions)
            result << action->id;
        return result;
    }
    QStringList found(const QString& text) { return ids(filteredActions(CornerAction::catalogue(), text)); }
    // Reads the raw stored value, which keeps an empty dictionary apart from a key that is not
    // there.
    std::optional<PropertyValue> stored() { return sim().userDefaults().value("favoriteActionIDs"); }
};

TEST_F(ActionBrowserViewModelTest, AnEmptySearchShowsTheWholeCatalogueInSevenSections) {
    const auto sections = model.sections();
    QStringList titles;
    QStringList shown;
    for (const ActionSection& section : sections) {
        titles << section.title;
        for (const CornerAction* action : section.actions) {
            EXPECT_EQ(action->category, section.category) << action->id.toStdString();
            shown << action->id;
        }
    }
    EXPECT_EQ(titles, (QStringList{"System Actions", "App Actions", "Template Actions", "Tools", "Capture", "Media",
                                   "Window Management"}));
    // The total is tied to the catalogue, so adding or removing an entry means changing this
    // number. Together with the category check above it shows that grouping loses no entry.
    EXPECT_EQ(shown.size(), 77);
    // Within a section the catalogue's order holds.
    QStringList catalogueOrder = found("");
    for (const ActionSection& section : sections) {
        QStringList expected;
        for (const QString& id : catalogueOrder)
            if (CornerAction::find(id)->category == section.category)
                expected << id;
        EXPECT_EQ(ids(section.actions), expected) << section.title.toStdString();
    }
    EXPECT_TRUE(ids(sections.front().actions).contains("doNothing"));
    EXPECT_EQ(sections[1].description, "Trigger in App Actions");
    EXPECT_EQ(sections[5].description, "Control your computer\u2019s sound and playback settings.");
}

TEST_F(ActionBrowserViewModelTest, SearchMatchesTitleOrDescriptionIgnoringCaseAndUntrimmed) {
    const auto& catalogue = CornerAction::catalogue();
    EXPECT_EQ(found("").size(), qsizetype(catalogue.size()));
    EXPECT_EQ(found("WIFI"), found("wifi"));
    EXPECT_EQ(found("wifi"), QStringList{"toggleWifi"});

    // One space is a search text of its own: exactly the entries that hold a space somewhere.
    QStringList withSpace;
    // The expected list is built from the catalogue itself, so it stays right when texts change.
    for (const CornerAction& action : catalogue)
        if (action.title.contains(' ') || action.description.contains(' '))
            withSpace << action.id;
    EXPECT_EQ(found(" "), withSpace);
    const auto entry = [](const char* id, const char* title, const char* description) {
        return CornerAction{id, title, description, "star", ActionCategory::system, ActionInputType::none, {}, nullptr};
    };
    // Small entries that separate the cases: "b" has its space in the title, "c" in the
    // description, "a" in neither, and "d" has no text at all. Only the empty search finds "a" and
    // "d".
    const std::vector<CornerAction> few{entry("a", "Single", "word"), entry("b", "Two words", "x"),
                                        entry("c", "One", "has a space"), entry("d", "", "")};
    EXPECT_EQ(ids(filteredActions(few, " ")), (QStringList{"b", "c"}));
    EXPECT_EQ(ids(filteredActions(few, "")), (QStringList{"a", "b", "c", "d"}));

    const CornerAction* lock = CornerAction::find("lockScreen");
    // If the title held the word too, the next check would no longer prove that descriptions are
    // searched.
    ASSERT_FALSE(lock->title.contains("login", Qt::CaseInsensitive));
    EXPECT_TRUE(found("login").contains("lockScreen")) << "found by its description";
    EXPECT_TRUE(found("doNothing").isEmpty()) << "ids are not searched";
    // The two trailing spaces belong to the text searched for, and no entry contains "wifi"
    // followed by them.
    EXPECT_TRUE(found("wifi  ").isEmpty()) << "never trimmed";

    struct Case {
        QString text;
        QStringList sections;
    };
    // A section without a match is left out altogether, so "zzzz" leaves no titles. "WINDOW" also
    // keeps System Actions, because entries are matched by their texts and not by their section's
    // title.
    const Case cases[] = {
        {"zzzz", {}},
        {"wifi", {"System Actions"}},
        {"WINDOW", {"System Actions", "Window Management"}},
    };
    for (const Case& c : cases) {
        model.setSearchText(c.text);
        QStringList titles;
        for (const ActionSection& section : model.sections()) {
            EXPECT_FALSE(section.actions.empty());
            titles << section.title;
        }
        EXPECT_EQ(titles, c.sections) << c.text.toStdString();
        EXPECT_EQ(ids(model.filteredActions()), found(c.text));
        // allSections ignores the search text, unlike sections, which shrinks with it.
        EXPECT_EQ(model.allSections().size(), 7u) << "every row stays built while searching";
    }
}

TEST_F(ActionBrowserViewModelTest, AStarAddsTheIdToItselfAndTheLastRemovalLeavesAnEmptyDictionary) {
    EXPECT_EQ(model.favoriteStar("lockScreen"), "star");
    model.toggleFavorite("lockScreen");
    // The dictionary maps the id to itself, and the key is what a toggle looks for.
    EXPECT_EQ(stored(), PropertyValue(PropertyValue::Dictionary{{"lockScreen", "lockScreen"}}));
    EXPECT_EQ(model.favoriteStar("lockScreen"), "star.fill");
    EXPECT_EQ(model.favoriteStar("toggleWifi"), "star");
    EXPECT_EQ(loadFavoriteActionIDs(sim().userDefaults()).count("lockScreen"), 1u)
        << "every other reader sees it at once";

    model.toggleFavorite("lockScreen");
    EXPECT_EQ(stored(), PropertyValue(PropertyValue::Dictionary{})) << "stored empty, not removed";
    EXPECT_EQ(model.favoriteStar("lockScreen"), "star");
}

TEST_F(ActionBrowserViewModelTest, ToggleKeepsTheOtherFavouritesAndReplacesUnreadableOnes) {
    auto& defaults = sim().userDefaults();
    // The entry "globe" has a value that differs from its key, and still counts as a favourite by
    // its key. Both entries must come through the next toggle unchanged.
    defaults.set("favoriteActionIDs", PropertyValue::Dictionary{{"globe", "openWebsite"}, {"retired", "retired"}});
    EXPECT_TRUE(model.isFavorite("globe"));
    model.toggleFavorite("toggleWifi");
    EXPECT_EQ(stored(), PropertyValue(PropertyValue::Dictionary{
                            {"globe", "openWebsite"}, {"retired", "retired"}, {"toggleWifi", "toggleWifi"}}));

    // One value that is not a string makes the whole dictionary unreadable, even for its good
    // entries. An array or a plain string is refused in the same way.
    const PropertyValue unreadable[] = {
        PropertyValue::Dictionary{{"lockScreen", "lockScreen"}, {"n", 3}},
        PropertyValue::Array{"lockScreen"},
        "lockScreen",
    };
    for (const PropertyValue& value : unreadable) {
        defaults.set("favoriteActionIDs", value);
        EXPECT_FALSE(model.isFavorite("lockScreen"));
        EXPECT_EQ(model.favoriteStar("lockScreen"), "star");
        model.toggleFavorite("toggleWifi");
        // A toggle starts from nothing when the stored value is unreadable, so lockScreen is not
        // carried over from the first case.
        EXPECT_EQ(stored(), PropertyValue(PropertyValue::Dictionary{{"toggleWifi", "toggleWifi"}}));
    }
}

} // namespace
} // namespace tessavane
