/*
 * Checks the rules of the selected set that the corners and zones screens share through
 * PositionScreenModel. The tests change the list of sets or the selection, then look at both
 * models and at selection(), which they have in common. A deleted selection goes back to global at
 * once, one that names no set is put right when a screen is shown, and with an empty list it is
 * left alone.
 */
#include "support/PositionScreenTest.h"

namespace tessavane {
namespace {

using C = CornerPosition::Corner;

class PositionSelectionTest : public test::PositionScreenTest {
protected:
    /// Both screens' models as their common part, with what showing each does.
    struct Screen {
        const char* name;
        std::unique_ptr<PositionScreenModel> model;
        std::function<void()> show;
        std::function<void(C)> click;
    };
    std::vector<Screen> screens() {
        std::vector<Screen> result;
        auto corners = makeCorners();
        // The raw pointer is fetched before the model is moved into the result. It stays valid
        // because moving a unique_ptr doesn't move the object, but the two callbacks must not be
        // called after their Screen is gone.
        auto* c = corners.get();
        result.push_back(
            {"corners", std::move(corners), [c] { c->screenShown(); }, [c](C p) { c->handleCornerTap(p); }});
        auto zones = makeZones();
        auto* z = zones.get();
        result.push_back({"zones", std::move(zones), [z] { z->screenShown(); }, [z](C p) { z->handleZoneTap(p); }});
        return result;
    }
};

TEST_F(PositionSelectionTest, DeletingTheShownSetGoesBackToGlobalAndAddingOneKeepsTheSelection) {
    auto work = test::makeSet("work");
    work.corners.topLeft = {"lockScreen", {}};
    useSets({test::makeSet("global"), work});
    select("work");
    auto all = screens();
    EXPECT_EQ(all[0].model->currentActionSet()->id, "work");

    store().actionSets.modify([](auto& sets) { sets.push_back(test::makeSet("home")); });
    EXPECT_EQ(selection(), "work");
    // Index 1 is work, the selected set; global and home remain.
    store().actionSets.modify([](auto& sets) { sets.erase(sets.begin() + 1); });
    EXPECT_EQ(selection(), "global");
    for (const auto& screen : all)
        EXPECT_EQ(screen.model->currentActionSet()->id, "global") << screen.name;
}

TEST_F(PositionSelectionTest, ASelectionNamingNoSetIsResetWhenEitherScreenIsShown) {
    auto first = test::makeSet("first");
    first.corners.topLeft = {"lockScreen", {}};
    first.zones.top = {"lockScreen", {}};
    // With global in second place the two fallbacks differ: titles come from the first set, while
    // the reset picks the id global.
    useSets({first, test::makeSet("global")});
    for (const auto& screen : screens()) {
        // Set again for each screen, since showing the previous one has already reset the
        // selection to global.
        select("ghost");
        // Before it is shown the titles come from the first set, but nothing of it can be cleared.
        EXPECT_EQ(screen.model->currentActionSet()->id, "first") << screen.name;
        EXPECT_FALSE(screen.model->holdsAction(C::topLeft));
        EXPECT_FALSE(screen.model->holdsAction(C::top));
        screen.show();
        EXPECT_EQ(selection(), "global") << screen.name;
        EXPECT_EQ(screen.model->currentActionSet()->id, "global");
    }
}

TEST_F(PositionSelectionTest, AnEmptyListShowsNoSetAndNothingCanBeAssignedOrWritten) {
    useConfig(R"({"actionSets":[]})");
    select("work");
    ASSERT_TRUE(store().actionSets.get().empty());
    const QByteArray before = readFile(configPath());
    for (const auto& screen : screens()) {
        EXPECT_FALSE(screen.model->hasActionSets()) << screen.name;
        EXPECT_FALSE(screen.model->currentActionSet());
        for (auto position : CornerPosition::allPositions) {
            EXPECT_EQ(screen.model->title(position), "");
            EXPECT_FALSE(screen.model->holdsAction(position));
            screen.click(position);
        }
        // There is no global set to go back to, so showing the screen leaves the selection at
        // work.
        screen.show();
        EXPECT_FALSE(screen.model->showModal());
    }
    auto corners = makeCorners();
    for (auto corner : CornerPosition::corners) {
        EXPECT_FALSE(corners->cornerButton(corner).showsClearButton);
        corners->clearCorner(corner);
    }
    auto zones = makeZones();
    for (auto zone : ZoneViewModel::positions)
        zones->clearAssignment(zone);
    EXPECT_TRUE(pickerRequests.empty());
    EXPECT_FALSE(PositionBeingAssigned::shared().value());
    EXPECT_EQ(selection(), "work");
    EXPECT_EQ(readFile(configPath()), before);
    EXPECT_TRUE(store().actionSets.get().empty());
}

} // namespace
} // namespace tessavane
