/*
 * Checks how stored favourites are read, first as plain ids and then as catalogue entries.
 */
#include "core/actions/Favorites.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using platform::PropertyValue;

class FavoritesTest : public test::SimTest {};

TEST_F(FavoritesTest, StoredFavouritesAndTheirEntries) {
    auto& defaults = sim().userDefaults();
    EXPECT_TRUE(loadFavoriteActionIDs(sim().userDefaults()).empty());

    // The key names the favourite and the value is the action id, so the two may differ, as for
    // globe.
    defaults.set(
        "favoriteActionIDs",
        PropertyValue::Dictionary{{"lockScreen", "lockScreen"}, {"retired", "retired"}, {"globe", "openWebsite"}});
    EXPECT_EQ(
        loadFavoriteActionIDs(sim().userDefaults()),
        (std::map<QString, QString>{{"lockScreen", "lockScreen"}, {"retired", "retired"}, {"globe", "openWebsite"}}));
    const auto actions = loadFavoriteActions(sim().userDefaults());
    // The id retired is in no catalogue row, so it stays among the ids but is left out of the
    // actions.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions.at("lockScreen")->title, "Lock Screen");
    EXPECT_EQ(actions.at("globe")->id, "openWebsite");

    // A single value that is not text voids the whole dictionary, the valid lockScreen entry
    // included.
    defaults.set("favoriteActionIDs", PropertyValue::Dictionary{{"lockScreen", "lockScreen"}, {"n", 3}});
    EXPECT_TRUE(loadFavoriteActionIDs(sim().userDefaults()).empty());
    EXPECT_TRUE(loadFavoriteActions(sim().userDefaults()).empty());
    defaults.set("favoriteActionIDs", PropertyValue::Array{"lockScreen"});
    EXPECT_TRUE(loadFavoriteActionIDs(sim().userDefaults()).empty());
}

} // namespace
} // namespace tessavane
