#include "core/actions/CornerAction.h"
#include "support/SimTest.h"

#include <QSet>

#include <map>

namespace tessavane {
namespace {

class CornerActionTest : public test::SimTest {};

TEST_F(CornerActionTest, TableHasTheFixedEntriesInOrder) {
    const auto& table = CornerAction::catalogue();
    ASSERT_EQ(table.size(), 77u);
    QSet<QString> ids;
    for (const auto& action : table) {
        EXPECT_FALSE(ids.contains(action.id)) << action.id.toStdString();
        ids.insert(action.id);
        EXPECT_FALSE(action.title.isEmpty());
        EXPECT_FALSE(action.description.isEmpty());
        EXPECT_FALSE(action.iconName.isEmpty());
    }
    EXPECT_EQ(table.front().id, "screenSaver");
    EXPECT_EQ(table[31].id, "runTerminalCommand");
    EXPECT_EQ(table[47].inputPrompt, QStringLiteral("Enter a volume percentage (0–100):"));
    EXPECT_EQ(table[75].id, "dateCountdown");
    EXPECT_EQ(table.back().id, "doNothing");
    EXPECT_EQ(table.back().title, "Do Nothing");
    EXPECT_EQ(table.back().iconName, "nosign");
}

TEST_F(CornerActionTest, CategoryAndInputCounts) {
    std::map<ActionCategory, int> categories;
    std::vector<int> withInput;
    int i = 0;
    for (const auto& action : CornerAction::catalogue()) {
        ++categories[action.category];
        if (action.inputType != ActionInputType::none)
            withInput.push_back(i);
        EXPECT_EQ(action.inputPrompt.has_value(),
                  action.inputType != ActionInputType::none && action.id != "runTerminalCommand")
            << action.id.toStdString();
        ++i;
    }
    EXPECT_EQ(categories, (std::map<ActionCategory, int>{{ActionCategory::system, 15},
                                                         {ActionCategory::app, 22},
                                                         {ActionCategory::template_, 9},
                                                         {ActionCategory::tool, 6},
                                                         {ActionCategory::capture, 3},
                                                         {ActionCategory::media, 7},
                                                         {ActionCategory::window, 15}}));
    EXPECT_EQ(withInput, (std::vector<int>{22, 24, 25, 26, 27, 28, 29, 30, 31, 47, 75}));
    EXPECT_EQ(CornerAction::find("simulateHotkey")->inputType, ActionInputType::hotkey);
    EXPECT_EQ(CornerAction::find("runAppleScript")->inputType, ActionInputType::appleScript);
    EXPECT_EQ(CornerAction::find("launchApp")->inputType, ActionInputType::application);
    EXPECT_EQ(CornerAction::find("openWebsite")->inputType, ActionInputType::url);
    EXPECT_EQ(fromText<ActionCategory>("template"), ActionCategory::template_);
    EXPECT_FALSE(fromText<ActionCategory>("Template"));
}

TEST_F(CornerActionTest, FindIsExact) {
    EXPECT_EQ(CornerAction::find("doNothing"), &CornerAction::catalogue().back());
    for (const char* miss : {"DoNothing", "donothing", "", " doNothing", "noSuchAction"})
        EXPECT_EQ(CornerAction::find(miss), nullptr) << miss;
}

TEST_F(CornerActionTest, OpenFolderAndOpenFileShareOnePerform) {
    EXPECT_EQ(CornerAction::find("openFolder")->operation, CornerAction::find("openFile")->operation);
    EXPECT_NE(CornerAction::find("openFolder")->operation, CornerAction::find("runAppleScript")->operation);
}

TEST_F(CornerActionTest, DoNothingDoesNothingWhateverItsInput) {
    sim().userDefaults().set("showToastNotifications", true);
    for (const ActionInput& input : {ActionInput{}, ActionInput{QStringLiteral("x")}})
        CornerAction::find("doNothing")->perform(input);
    sim().mainQueue().advance(10);
    EXPECT_TRUE(sim().console().lines().isEmpty());
    EXPECT_EQ(surfaces().toastsMade, 0);
}

TEST(CornerActionCatalogue, EveryEntryIsBuilt) {
    for (const CornerAction& action : CornerAction::catalogue())
        EXPECT_NE(action.operation, nullptr) << action.id.toStdString();
}

} // namespace
} // namespace tessavane
