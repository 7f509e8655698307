/*
 * Checks the corners screen's model together with the position names it uses in its texts. The
 * model joins two sources, the action set in the store and the corners that the desktop has taken
 * for itself, and for a taken corner the desktop wins. A click then goes one of two ways: to the
 * conflict alert for a taken corner, or to the action picker for a free one, with the position
 * kept in PositionBeingAssigned. Changes in either source reach the model as notifications, or by
 * a fresh read when the screen is shown.
 */
#include "core/views/PositionNames.h"
#include "support/PositionScreenTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;

class CornerViewModelTest : public test::PositionScreenTest {
protected:
    // Reads the corner from the file, not from the store. A set that isn't found gives an empty
    // object, which differs from the one the test expects.
    QJsonObject storedCorner(const char* set, const char* corner) {
        for (const QJsonValue value : QJsonDocument::fromJson(readFile(configPath()))["actionSets"].toArray())
            if (value.toObject()["id"].toString() == set)
                return value.toObject()["corners"].toObject()[corner].toObject();
        return {};
    }
};

TEST(PositionNamesTest, OneNameForEachOfTheEightPositions) {
    QStringList names;
    for (auto position : CornerPosition::allPositions)
        names << positionName(position);
    EXPECT_EQ(names,
              QStringList({"Top Left", "Top Right", "Bottom Left", "Bottom Right", "Top", "Left", "Right", "Bottom"}));
}

TEST_F(CornerViewModelTest, ButtonsShowTitlesTakenLabelsTooltipsAndClearButtons) {
    auto set = test::makeSet("global");
    set.corners.topLeft = {"lockScreen", {}}; // held, but the desktop's corner wins
    // The label comes from the action and its input: the last part of the path, projects, turns
    // into Open Projects Folder.
    set.corners.topRight = {"openFolder", "/Users/me/projects"};
    set.corners.bottomLeft = {"doNothing", {}};
    set.corners.bottomRight = {"bogusId", {}};
    useSets({set});
    auto model = makeCorners();
    EXPECT_FALSE(model->showsWarningRow());
    takeTopLeftByGnome();
    takeCorner("wvous-br-corner", 21);
    EXPECT_TRUE(model->showsWarningRow());

    struct Case {
        C corner;
        const char* label;
        const char* tooltip;
        bool clear;
        bool taken;
    };
    // A taken corner is labelled by its holder and has no clear button, even though the set holds
    // an action there. Code 21 has no name of its own, so the text shows the number. Of the free
    // corners, the one with doNothing counts as having nothing to clear.
    const Case cases[] = {
        {C::topLeft, "GNOME: Activities Overview",
         "Top Left is taken by GNOME for Activities Overview. Click to manage.", false, true},
        {C::topRight, "Open Projects Folder", "Click to assign an action to Top Right.", true, false},
        {C::bottomLeft, "Do Nothing", "Click to assign an action to Bottom Left.", false, false},
        {C::bottomRight, "System: System Action (21)",
         "Bottom Right is taken by the system for System Action (21). Click to manage.", false, true},
    };
    for (const Case& c : cases) {
        const auto button = model->cornerButton(c.corner);
        EXPECT_EQ(button.label, c.label) << positionName(c.corner).toStdString();
        EXPECT_EQ(button.tooltip, c.tooltip);
        EXPECT_EQ(button.showsClearButton, c.clear) << button.label.toStdString();
        EXPECT_EQ(button.takenBy.has_value(), c.taken) << button.label.toStdString();
    }
    EXPECT_EQ(model->cornerButton(C::topLeft).title, "Lock Screen") << "the set's own title is kept aside";

    // With value 1 the corner reads as free again, so the button falls back to what the set holds,
    // here bogusId.
    takeCorner("wvous-br-corner", 1);
    const auto freed = model->cornerButton(C::bottomRight);
    EXPECT_EQ(freed.label, "Add Action");
    EXPECT_TRUE(freed.showsClearButton) << "an id the catalogue does not know still counts as held";
}

TEST_F(CornerViewModelTest, ATakenCornerExplainsInsteadOfOpeningThePicker) {
    auto model = makeCorners();
    // With no conflict recorded yet the message names no holder and speaks of a desktop feature in
    // general.
    EXPECT_TRUE(
        model->conflictAlertMessage(C::topLeft).startsWith("Top Left is currently assigned to a desktop feature"));
    int alerts = 0;
    model->setConflictAlertPresenter([&] { ++alerts; });
    takeCorner("wvous-tr-corner", 2);

    model->handleCornerTap(C::topRight);
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(model->showConflictAlert());
    EXPECT_EQ(model->conflictedCorner(), C::topRight);
    EXPECT_EQ(model->conflictAlertMessage(*model->conflictedCorner()),
              "Top Right is currently assigned to Mission Control in the system's hot corners.\n\nTo configure and use "
              "this corner in Tessavane, please switch it off in the system's settings.");
    EXPECT_FALSE(model->showModal());
    EXPECT_TRUE(pickerRequests.empty());
    EXPECT_FALSE(PositionBeingAssigned::shared().value());

    model->openSettings();
    ASSERT_EQ(sim().launcher().openedUrls().size(), 1u);
    EXPECT_EQ(sim().launcher().openedUrls()[0].toString(),
              "x-apple.systempreferences:com.apple.Desktop-Settings.extension");
    model->conflictAlertClosed();
    EXPECT_FALSE(model->showConflictAlert());
    EXPECT_EQ(model->conflictedAction(), SystemHotCornerAction::of(SystemHotCornerAction::Kind::missionControl))
        << "kept until the next click on a taken corner";

    takeTopLeftByGnome();
    // A second click on a taken corner replaces the stored conflict, so the text now names GNOME's
    // feature and another place to switch it off.
    model->handleCornerTap(C::topLeft);
    EXPECT_EQ(alerts, 2);
    EXPECT_EQ(model->conflictAlertMessage(*model->conflictedCorner()),
              QStringLiteral("Top Left is currently assigned to Activities Overview in GNOME's hot corners.\n\nTo "
                             "configure and use this corner in Tessavane, please switch it off in Settings \u203a "
                             "Multitasking \u203a Hot Corner."));
}

TEST_F(CornerViewModelTest, AFreeCornerIsStoredThenThePickerIsAskedForWithTheStoredSelection) {
    useSets({test::makeSet("global"), test::makeSet("work")});
    // The second set is selected, so the request can name work if it follows the selection, but
    // not if it takes the first set.
    select("work");
    auto model = makeCorners();
    EXPECT_FALSE(model->makeActionPickerSheet()) << "no position clicked yet";

    model->handleCornerTap(C::bottomLeft);
    EXPECT_EQ(PositionBeingAssigned::shared().value(), C::bottomLeft);
    EXPECT_TRUE(model->showModal());
    ASSERT_EQ(pickerRequests.size(), 1u);
    EXPECT_EQ(pickerRequests[0].position, C::bottomLeft);
    EXPECT_EQ(pickerRequests[0].actionSetID, "work");
    ASSERT_TRUE(pickerRequests[0].onUpdate);
    pickerRequests[0].onUpdate(); // does nothing: the screen follows the store by itself
    // Closing the picker resets showModal and leaves PositionBeingAssigned as it was.
    model->pickerClosed();
    EXPECT_FALSE(model->showModal());
    EXPECT_EQ(PositionBeingAssigned::shared().value(), C::bottomLeft);
}

TEST_F(CornerViewModelTest, ClearingStoresDoNothingWithoutInputAndNeverWritesATakenCorner) {
    auto set = test::makeSet("global");
    set.corners.topLeft = {"openFolder", "/Users/me/projects"};
    set.corners.topRight = {"openFile", "/tmp/notes.txt"};
    useSets({set});
    auto model = makeCorners();
    int changes = 0;
    auto subscription = model->onChange([&] { ++changes; });

    // The path goes together with the action: the stored corner holds actionID alone, with no
    // input left over from openFolder.
    model->clearCorner(C::topLeft);
    EXPECT_EQ(storedCorner("global", "topLeft"), QJsonObject({{"actionID", "doNothing"}}));
    EXPECT_FALSE(model->cornerButton(C::topLeft).showsClearButton);
    EXPECT_EQ(changes, 1) << "the publication of the sets redraws";

    takeCorner("wvous-tr-corner", 5);
    EXPECT_EQ(changes, 2) << "the publication of the hot corners redraws";
    // Taken after the first clear has been saved, so a write by the second one would show.
    const QByteArray before = readFile(configPath());
    model->clearCorner(C::topRight);
    EXPECT_EQ(readFile(configPath()), before);
    EXPECT_EQ(store().actionSets.get()[0].corners.topRight.actionID, "openFile");
}

TEST_F(CornerViewModelTest, ShowingTheScreenRereadsTheSystemsHotCorners) {
    auto model = makeCorners();
    // Writes the preference directly, without a notice to the model, so the warning row stays off
    // until screenShown() reads the values again.
    sim().preferenceDomains().setValue("com.apple.dock", "wvous-bl-corner", 13);
    EXPECT_FALSE(model->showsWarningRow());
    model->screenShown();
    EXPECT_TRUE(model->showsWarningRow());
    EXPECT_EQ(model->cornerButton(C::bottomLeft).label, "System: Lock Screen");
}

} // namespace
} // namespace tessavane
