/*
 * Builds the zone screen over prepared action sets and checks what its cards show, what clearing
 * writes and how a click passes its position on. A tap puts the zone into a program-wide slot and
 * asks for the picker, and the picker sheet takes its position from that slot, whichever screen
 * was tapped last. Clearing stores doNothing in place of the old action.
 */
#include "support/PositionScreenTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;

class ZoneViewModelTest : public test::PositionScreenTest {};

TEST_F(ZoneViewModelTest, CardsShowTitlesTooltipsAndAClearButtonForEveryStoredIdButDoNothing) {
    auto set = test::makeSet("global");
    set.zones.top = {"", {}};
    set.zones.left = {"doNothing", {}};
    // An id that matches no action is titled like an empty zone but keeps its clear button, so the
    // stale entry can still be removed.
    set.zones.right = {"bogusId", {}};
    // The title is built from the last part of the path with a capital: /Users/me/projects gives
    // "Open Projects Folder".
    set.zones.bottom = {"openFolder", "/Users/me/projects"};
    useSets({set});
    auto model = makeZones();
    struct Case {
        C zone;
        const char* title;
        const char* tooltip;
        bool clear;
    };
    const Case cases[] = {
        {C::top, "Add Action", "Click to assign an action to Top Zone.", false},
        {C::left, "Do Nothing", "Click to assign an action to Left Zone.", false},
        {C::right, "Add Action", "Click to assign an action to Right Zone.", true},
        {C::bottom, "Open Projects Folder", "Click to assign an action to Bottom Zone.", true},
    };
    for (const Case& c : cases) {
        const auto card = model->zoneCard(c.zone);
        EXPECT_EQ(card.title, c.title) << c.tooltip;
        EXPECT_EQ(card.tooltip, c.tooltip);
        EXPECT_EQ(card.showsClearButton, c.clear) << c.tooltip;
    }

    model->clearAssignment(C::bottom);
    const auto zones = QJsonDocument::fromJson(readFile(configPath()))["actionSets"][0]["zones"];
    // The whole object is compared, so the old folder path must be gone from the file along with
    // the action.
    EXPECT_EQ(zones["bottom"].toObject(), QJsonObject({{"actionID", "doNothing"}}));
    EXPECT_EQ(model->zoneCard(C::bottom).title, "Do Nothing");
    EXPECT_FALSE(model->zoneCard(C::bottom).showsClearButton);
}

TEST_F(ZoneViewModelTest, AClickSetsTheProgramWidePositionWhichOutlivesTheSheetAndIsTheCornersOne) {
    useSets({test::makeSet("global")});
    auto zones = makeZones();
    auto corners = makeCorners();
    zones->handleZoneTap(C::left);
    EXPECT_EQ(PositionBeingAssigned::shared().value(), C::left);
    // Stops the test here if the count is wrong, since the next lines index the first request.
    ASSERT_EQ(pickerRequests.size(), 1u);
    EXPECT_EQ(pickerRequests[0].position, C::left);
    EXPECT_EQ(pickerRequests[0].actionSetID, "global");
    zones->pickerClosed();
    // Closing the picker does not reset the slot.
    EXPECT_EQ(PositionBeingAssigned::shared().value(), C::left);
    EXPECT_EQ(corners->makeActionPickerSheet()->position, C::left) << "the Corners screen reads the same slot";

    corners->handleCornerTap(C::topRight);
    EXPECT_EQ(zones->makeActionPickerSheet()->position, C::topRight);
}

TEST_F(ZoneViewModelTest, TheFirstOfTwoSetsWithTheSameIdIsShownAndChanged) {
    auto first = test::makeSet("global");
    first.zones.top = {"lockScreen", {}};
    auto second = test::makeSet("global");
    // The second set holds doNothing, which shows no clear button, so a lookup that landed on it
    // would fail the first check below.
    second.zones.top = {"doNothing", {}};
    useSets({first, second});
    auto model = makeZones();
    EXPECT_TRUE(model->zoneCard(C::top).showsClearButton);
    model->clearAssignment(C::top);
    // Index 0 is the set that held lockScreen, so the change reached the same set the card was
    // read from.
    EXPECT_EQ(store().actionSets.get()[0].zones.top.actionID, "doNothing");
}

TEST_F(ZoneViewModelTest, TheToolbarControlsAreOffUnlessAskedFor) {
    const auto s = PositionScreenServices::shared();
    // Without the fourth argument the controls default to off; the second model passes true to
    // turn them on.
    EXPECT_FALSE(ZoneViewModel(s.actionSets, s.userDefaults, s.positionBeingAssigned).showActionSetToolbarControls());
    EXPECT_TRUE(
        ZoneViewModel(s.actionSets, s.userDefaults, s.positionBeingAssigned, true).showActionSetToolbarControls());
}

} // namespace
} // namespace tessavane
