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
    set.corners.topLeft = {"openFolder", "/Users/me/projects"};
    set.corners.topRight = {"lockScreen", {}}; // held, but the system's corner wins
    set.corners.bottomLeft = {"doNothing", {}};
    set.corners.bottomRight = {"bogusId", {}};
    useSets({set});
    auto model = makeCorners();
    EXPECT_FALSE(model->showsWarningRow());
    takeCorner("wvous-tr-corner", 2);
    takeCorner("wvous-br-corner", 21);
    EXPECT_TRUE(model->showsWarningRow());

    struct Case {
        C corner;
        const char* label;
        const char* tooltip;
        bool clear;
    };
    const Case cases[] = {
        {C::topLeft, "Open Projects Folder", "Click to assign an action to Top Left.", true},
        {C::topRight, "macOS: Mission Control", "Top Right is taken by macOS for Mission Control. Click to manage.",
         false},
        {C::bottomLeft, "Do Nothing", "Click to assign an action to Bottom Left.", false},
        {C::bottomRight, "macOS: System Action (21)",
         "Bottom Right is taken by macOS for System Action (21). Click to manage.", false},
    };
    for (const Case& c : cases) {
        const auto button = model->cornerButton(c.corner);
        EXPECT_EQ(button.label, c.label) << positionName(c.corner).toStdString();
        EXPECT_EQ(button.tooltip, c.tooltip);
        EXPECT_EQ(button.showsClearButton, c.clear) << button.label.toStdString();
        EXPECT_EQ(button.takenBy.has_value(), QString(c.label).startsWith("macOS: "));
    }
    EXPECT_EQ(model->cornerButton(C::topRight).title, "Lock Screen") << "the set's own title is kept aside";

    takeCorner("wvous-br-corner", 1);
    const auto freed = model->cornerButton(C::bottomRight);
    EXPECT_EQ(freed.label, "Add Action");
    EXPECT_TRUE(freed.showsClearButton) << "an id the catalogue does not know still counts as held";
}

TEST_F(CornerViewModelTest, ATakenCornerExplainsInsteadOfOpeningThePicker) {
    auto model = makeCorners();
    EXPECT_TRUE(
        model->conflictAlertMessage(C::topLeft).startsWith("Top Left is currently assigned to a macOS feature"));
    int alerts = 0;
    model->setConflictAlertPresenter([&] { ++alerts; });
    takeCorner("wvous-tr-corner", 2);

    model->handleCornerTap(C::topRight);
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(model->showConflictAlert());
    EXPECT_EQ(model->conflictedCorner(), C::topRight);
    EXPECT_EQ(model->conflictAlertMessage(*model->conflictedCorner()),
              "Top Right is currently assigned to Mission Control in macOS Hot Corners.\n\nTo configure and use this "
              "corner in Tessavane, please disable or reassign it in macOS System Settings.");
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
}

TEST_F(CornerViewModelTest, AFreeCornerIsStoredThenThePickerIsAskedForWithTheStoredSelection) {
    useSets({test::makeSet("global"), test::makeSet("work")});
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

    model->clearCorner(C::topLeft);
    EXPECT_EQ(storedCorner("global", "topLeft"), QJsonObject({{"actionID", "doNothing"}}));
    EXPECT_FALSE(model->cornerButton(C::topLeft).showsClearButton);
    EXPECT_EQ(changes, 1) << "the publication of the sets redraws";

    takeCorner("wvous-tr-corner", 5);
    EXPECT_EQ(changes, 2) << "the publication of the hot corners redraws";
    const QByteArray before = readFile(configPath());
    model->clearCorner(C::topRight);
    EXPECT_EQ(readFile(configPath()), before);
    EXPECT_EQ(store().actionSets.get()[0].corners.topRight.actionID, "openFile");
}

TEST_F(CornerViewModelTest, ShowingTheScreenRereadsTheSystemsHotCorners) {
    auto model = makeCorners();
    sim().preferenceDomains().setValue("com.apple.dock", "wvous-bl-corner", 13);
    EXPECT_FALSE(model->showsWarningRow());
    model->screenShown();
    EXPECT_TRUE(model->showsWarningRow());
    EXPECT_EQ(model->cornerButton(C::bottomLeft).label, "macOS: Lock Screen");
}

} // namespace
} // namespace tessavane
