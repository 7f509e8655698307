/*
 * Pins down the action catalogue, the fixed table that gives each action its id, texts, category,
 * input kind and operation. The fixture tests look at counts, a few chosen rows and lookup by id,
 * and perform the one action that must have no effect. The plain tests after them compare the
 * whole table row by row and need no simulated platform, since they only read it. Adding, removing
 * or moving an action means changing the total, the index list and the rows here together.
 */
#include "core/actions/CornerAction.h"
#include "support/SimTest.h"

#include <QSet>

#include <map>

namespace tessavane {
namespace {

class CornerActionTest : public test::SimTest {};

TEST_F(CornerActionTest, TableHasTheFixedEntriesInOrder) {
    const auto& table = CornerAction::catalogue();
    // Stops the test on a wrong size, because the fixed indices below would otherwise read past
    // the end. With 77 entries the last index is 76, so table[75] is the row just before
    // doNothing.
    ASSERT_EQ(table.size(), 77u);
    QSet<QString> ids;
    for (const auto& action : table) {
        // Ids must be unique, since find() can return only one entry for an id and a second row
        // with the same one could not be reached.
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

// Counts the rows per category and collects the indices of those that take input. The seven counts
// add up to the whole table: 15 + 22 + 9 + 6 + 3 + 7 + 15 = 77.
TEST_F(CornerActionTest, CategoryAndInputCounts) {
    std::map<ActionCategory, int> categories;
    std::vector<int> withInput;
    int i = 0;
    for (const auto& action : CornerAction::catalogue()) {
        ++categories[action.category];
        if (action.inputType != ActionInputType::none)
            withInput.push_back(i);
        // A prompt is there exactly when the action takes input, with runTerminalCommand as the
        // one exception: it takes text but has no prompt. So 11 rows take input and 10 of them
        // have a prompt.
        EXPECT_EQ(action.inputPrompt.has_value(),
                  action.inputType != ActionInputType::none && action.id != "runTerminalCommand")
            << action.id.toStdString();
        // Advanced for every row, with input or without, so that the collected numbers are
        // positions in the catalogue.
        ++i;
    }
    EXPECT_EQ(categories, (std::map<ActionCategory, int>{{ActionCategory::system, 15},
                                                         {ActionCategory::app, 22},
                                                         {ActionCategory::template_, 9},
                                                         {ActionCategory::tool, 6},
                                                         {ActionCategory::capture, 3},
                                                         {ActionCategory::media, 7},
                                                         {ActionCategory::window, 15}}));
    // These are catalogue positions: 22 is createZip, 24 to 31 run from launchApp to
    // runTerminalCommand, 47 is setVolume and 75 is dateCountdown. A row inserted ahead of any of
    // them shifts the later numbers.
    EXPECT_EQ(withInput, (std::vector<int>{22, 24, 25, 26, 27, 28, 29, 30, 31, 47, 75}));
    EXPECT_EQ(CornerAction::find("simulateHotkey")->inputType, ActionInputType::hotkey);
    EXPECT_EQ(CornerAction::find("runAppleScript")->inputType, ActionInputType::appleScript);
    EXPECT_EQ(CornerAction::find("launchApp")->inputType, ActionInputType::application);
    EXPECT_EQ(CornerAction::find("openWebsite")->inputType, ActionInputType::url);
    // The enumerator ends in an underscore because template is a C++ keyword; its text form has
    // none. Reading the text is case-sensitive, so a capital T gives no category.
    EXPECT_EQ(fromText<ActionCategory>("template"), ActionCategory::template_);
    EXPECT_FALSE(fromText<ActionCategory>("Template"));
}

// A hit is a pointer to the catalogue's own entry, not to a copy, which is why addresses are
// compared. Ids are matched without folding case or trimming spaces, and a miss, the empty id
// included, gives null. Callers that take an id from stored data have to check for it.
TEST_F(CornerActionTest, FindIsExact) {
    EXPECT_EQ(CornerAction::find("doNothing"), &CornerAction::catalogue().back());
    for (const char* miss : {"DoNothing", "donothing", "", " doNothing", "noSuchAction"})
        EXPECT_EQ(CornerAction::find(miss), nullptr) << miss;
}

TEST_F(CornerActionTest, OpenFolderAndOpenFileShareOnePerform) {
    EXPECT_EQ(CornerAction::find("openFolder")->operation, CornerAction::find("openFile")->operation);
    // Shows that the comparison above can fail, so equal operations do mean a shared one.
    EXPECT_NE(CornerAction::find("openFolder")->operation, CornerAction::find("runAppleScript")->operation);
}

TEST_F(CornerActionTest, DoNothingDoesNothingWhateverItsInput) {
    // Turned on so that a missing toast is down to the action and not to the setting.
    sim().userDefaults().set("showToastNotifications", true);
    for (const ActionInput& input : {ActionInput{}, ActionInput{QStringLiteral("x")}})
        CornerAction::find("doNothing")->perform(actions::ActionContext::shared(), input);
    // Runs the queue ten seconds on, so that work put off until later would also be caught by the
    // checks below.
    sim().mainQueue().advance(10);
    EXPECT_TRUE(sim().console().lines().isEmpty());
    EXPECT_EQ(surfaces().toastsMade, 0);
}

// Stored configurations name entries by id, and every screen shows an entry's title, groups it by category and asks
// for its kind of input: each of the 77 rows, in order.
TEST(CornerActionCatalogue, EveryRowByIdWithItsCategoryInputKindAndTitle) {
    using Category = ActionCategory;
    using Input = ActionInputType;
    // The expected values are written out by hand and not taken from the catalogue, so a changed
    // id or title fails here. A changed id would leave stored configurations pointing at nothing.
    struct Row {
        const char* id;
        const char* title;
        Category category;
        Input input;
    };
    // The order is part of what is checked: row i must be catalogue entry i. That is why the later
    // app and system actions stand near the end and not beside the others of their category.
    const Row rows[] = {
        {"screenSaver", "Start Screen Saver", Category::system, Input::none},
        {"sleepDisplay", "Put Display to Sleep", Category::system, Input::none},
        {"lockScreen", "Lock Screen", Category::system, Input::none},
        {"spotlightSearch", "Open Spotlight Search", Category::system, Input::none},
        {"spotlightApps", "Open Spotlight Apps", Category::system, Input::none},
        {"missionControl", "Show Mission Control", Category::system, Input::none},
        {"applicationWindows", "Application Windows", Category::system, Input::none},
        {"appSwitcher", "App Switcher", Category::system, Input::none},
        {"notificationCenter", "Open Notification Center", Category::system, Input::none},
        {"toggleWifi", "Toggle WiFi", Category::system, Input::none},
        {"toggleTheme", "Toggle Theme", Category::system, Input::none},
        {"toggleAwake", "Toggle Keep Awake", Category::system, Input::none},
        {"createNote", "Create a New Note", Category::app, Input::none},
        {"createEvent", "Create a New Event", Category::app, Input::none},
        {"createReminder", "Create a New Reminder", Category::app, Input::none},
        {"createEmail", "Compose a New Email", Category::app, Input::none},
        {"newMessage", "Compose New Message", Category::app, Input::none},
        {"createRecording", "Start a Voice Recording", Category::app, Input::none},
        {"createFolder", "Create New Folder", Category::app, Input::none},
        {"createFile", "Create New File", Category::app, Input::none},
        {"openDownload", "Open Last Download", Category::app, Input::none},
        {"copyDownload", "Copy Last Download Path", Category::app, Input::none},
        {"createZip", "Create Zip Archive", Category::app, Input::folder},
        {"emptyTrash", "Empty Trash", Category::app, Input::none},
        {"launchApp", "Launch Application", Category::template_, Input::application},
        {"openWebsite", "Open a Website", Category::template_, Input::url},
        {"runShortcut", "Run Shortcut", Category::template_, Input::text},
        {"simulateHotkey", "Simulate Hotkey", Category::template_, Input::hotkey},
        {"openFolder", "Open Folder", Category::template_, Input::folder},
        {"openFile", "Open File", Category::template_, Input::file},
        {"runAppleScript", "Run an Apple Script", Category::template_, Input::appleScript},
        {"runTerminalCommand", "Run Terminal Command", Category::template_, Input::text},
        {"extractText", "Extract Text (OCR)", Category::tool, Input::none},
        {"colorPicker", "Color Picker", Category::tool, Input::none},
        {"clipboardCount", "Clipboard Text Count", Category::tool, Input::none},
        {"emojiViewer", "Emoji & Symbol Viewer", Category::tool, Input::none},
        {"yearProgress", "Year In Progress", Category::tool, Input::none},
        {"networkSpeed", "Network Speed Test", Category::tool, Input::none},
        {"openScreenshot", "Open Screenshot Utility", Category::capture, Input::none},
        {"captureArea", "Capture Selected Area", Category::capture, Input::none},
        {"captureScreen", "Capture Entire Screen", Category::capture, Input::none},
        {"previousTrack", "Previous Track", Category::media, Input::none},
        {"nextTrack", "Next Track", Category::media, Input::none},
        {"toggleMedia", "Toggle Media Playback", Category::media, Input::none},
        {"volumeDown", "Volume Down", Category::media, Input::none},
        {"volumeUp", "Volume Up", Category::media, Input::none},
        {"toggleMute", "Toggle Mute", Category::media, Input::none},
        {"setVolume", "Set Volume", Category::media, Input::text},
        {"maximizeWindow", "Maximize Window", Category::window, Input::none},
        {"toggleMaximizeWindow", "Toggle Maximize Window", Category::window, Input::none},
        {"hideDockAndMaximizeWindow", "Toggle Dock and Maximize Window", Category::window, Input::none},
        {"restoreSize", "Return to Previous Size", Category::window, Input::none},
        {"centerWindow", "Center Window", Category::window, Input::none},
        {"newWindow", "New Window", Category::window, Input::none},
        {"closeWindow", "Close Window", Category::window, Input::none},
        {"closeWindowWithConfirmation", "Close Window with Confirmation", Category::window, Input::none},
        {"minimizeWindow", "Minimize Window", Category::window, Input::none},
        {"minimizeAll", "Minimize All Windows", Category::window, Input::none},
        {"hideApp", "Hide App", Category::window, Input::none},
        {"hideOthers", "Hide Other Apps", Category::window, Input::none},
        {"revealDesktop", "Reveal Desktop", Category::window, Input::none},
        {"previousDesktop", "Previous Desktop", Category::window, Input::none},
        {"nextDesktop", "Next Desktop", Category::window, Input::none},
        {"goToFolder", "Open Go To Folder", Category::app, Input::none},
        {"openAirDrop", "Open AirDrop", Category::app, Input::none},
        {"copyPage", "Copy Current Page in Safari", Category::app, Input::none},
        {"readerMode", "Open Reader Mode", Category::app, Input::none},
        {"currentSong", "Go to Current Song", Category::app, Input::none},
        {"stopPlayback", "Stop Playback Apple Music", Category::app, Input::none},
        {"openMiniplayer", "Open Miniplayer", Category::app, Input::none},
        {"openFullPlayer", "Open Fullscreen Player", Category::app, Input::none},
        {"openNowPlaying", "Open Now Playing", Category::app, Input::none},
        {"openLyrics", "Open Lyrics", Category::app, Input::none},
        {"focusDock", "Focus Dock", Category::system, Input::none},
        {"openControlCenter", "Open Control Center", Category::system, Input::none},
        {"dateCountdown", "Countdown to Date", Category::template_, Input::text},
        {"doNothing", "Do Nothing", Category::system, Input::none},
    };
    const auto& table = CornerAction::catalogue();
    // Both sides must have the same length before the loop uses one index for the two of them.
    ASSERT_EQ(table.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const CornerAction* action = CornerAction::find(QString::fromUtf8(row.id));
        // Stops at the first id that is not found, since the checks after it dereference the
        // pointer.
        ASSERT_NE(action, nullptr) << row.id;
        // One address comparison covers both lookup and order: the entry found by id must be the
        // one stored at this position. Had two rows the same id, find() would return the same
        // entry for both and one of them would fail.
        EXPECT_EQ(action, &table[i]) << row.id << " is row " << i;
        EXPECT_EQ(action->title, QString::fromUtf8(row.title)) << row.id;
        EXPECT_EQ(toText(action->category), toText(row.category)) << row.id;
        EXPECT_TRUE(action->inputType == row.input) << row.id;
    }
}

// The row test compares texts and kinds only, so an entry listed without an operation would pass
// it. This one makes sure that each entry has something to run.
TEST(CornerActionCatalogue, EveryEntryIsBuilt) {
    for (const CornerAction& action : CornerAction::catalogue())
        EXPECT_NE(action.operation, nullptr) << action.id.toStdString();
}

} // namespace
} // namespace tessavane
