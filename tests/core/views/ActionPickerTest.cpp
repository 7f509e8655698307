/*
 * Checks how the action picker turns a search, category chips and favourites into rows, and what
 * Done does with the selection. confirmSelection looks at the corner first, then for a selected
 * row that is still shown, and then either assigns the action and closes or asks for the input
 * sheet. The tests follow this through toasts, the bytes of the configuration file, the assignment
 * in the store and the counters in the fixture. Those counters add up over the pickers opened in
 * one test. Toasts are read after settle().
 */
#include "core/views/ActionPicker.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "support/ActionTest.h"
#include "support/SimSheetServices.h"

#include <QStringList>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;
using platform::PropertyValue;

/// A picker on the simulated desktop's store, with toasts on; records its closing and `onUpdate`.
class ActionPickerTest : public test::ActionTest {
protected:
    // The store writes its first configuration file when it is made.
    ActionPickerTest() { ActionSetManager::shared(); }

    SheetServices services() { return test::simSheetServices(sim()); }
    // The callbacks point back into the fixture, so a picker must not outlive the test. The
    // presenter only records whether the input sheet should be shown; a test that needs the sheet
    // asks for it with makeTemplateModal.
    std::unique_ptr<ActionPicker> open(C corner, const QString& setID = QStringLiteral("global")) {
        auto picker = std::make_unique<ActionPicker>(services(), corner, setID, [this] { ++updates; });
        picker->setDismiss([this] { ++dismissals; });
        picker->setTemplateModalPresenter([this](bool shown) { presented.push_back(shown); });
        return picker;
    }
    static QStringList ids(const std::vector<const CornerAction*>& actions) {
        QStringList result;
        for (const CornerAction* action : actions)
            result << action->id;
        return result;
    }
    // Writing the preference alone is not enough: the manager has to refresh before it counts the
    // corner as taken.
    void occupy(const char* key) {
        sim().preferenceDomains().setValue("com.apple.dock", key, 4);
        SystemHotCornersManager::shared().refresh();
    }
    // Reads the first set in the store's memory, while config() reads the file, so a test can
    // check the assignment and its saving separately.
    ActionAssignment assigned(C corner) { return ActionSetManager::shared().actionSets.get().at(0).assignment(corner); }
    QByteArray config() { return readFile(configPath()); }

    int updates = 0;
    int dismissals = 0;
    std::vector<bool> presented;
};

TEST_F(ActionPickerTest, SearchThenChipsThenFavourites) {
    auto picker = open(C::topLeft);
    EXPECT_EQ(picker->filteredActions().size(), CornerAction::catalogue().size());
    EXPECT_EQ(picker->filteredActions().back()->id, "doNothing");

    struct Row {
        const char* search;
        QStringList expected;
    };
    // Built from the catalogue with the rule the search should follow, so a lone space must match
    // titles and descriptions and must not be trimmed away.
    QStringList withSpace;
    for (const CornerAction& action : CornerAction::catalogue())
        if (action.title.contains(u' ') || action.description.contains(u' '))
            withSpace << action.id;
    // The "login" row is found through its description, and the others show that the search
    // applies without any chip selected.
    for (const Row& row : {Row{" ", withSpace}, Row{"wifi", {"toggleWifi"}}, Row{"login", {"lockScreen"}}}) {
        picker->setSearchText(QString::fromUtf8(row.search));
        EXPECT_EQ(ids(picker->filteredActions()), row.expected) << row.search;
    }

    // Two categories: both, in catalogue order.
    picker->setSearchText(QString());
    // Chips widen each other: an entry needs to be in one of the selected categories, not in both.
    picker->toggleCategory(ActionCategory::system);
    picker->toggleCategory(ActionCategory::media);
    QStringList systemAndMedia;
    for (const CornerAction& action : CornerAction::catalogue())
        if (action.category == ActionCategory::system || action.category == ActionCategory::media)
            systemAndMedia << action.id;
    EXPECT_EQ(ids(picker->filteredActions()), systemAndMedia);
    // The search narrows the chips' rows.
    picker->setSearchText(QStringLiteral("wifi"));
    EXPECT_EQ(ids(picker->filteredActions()), QStringList{"toggleWifi"});
}

TEST_F(ActionPickerTest, ChipsAreSortedAndFavoritesExcludesCategories) {
    auto picker = open(C::top);
    QStringList chips;
    for (ActionCategory category : picker->availableCategories())
        chips << ActionPicker::chipTitle(category);
    // The chips are sorted by title, which differs from the order of the browser's sections.
    EXPECT_EQ(chips, (QStringList{"App", "Capture", "Media", "System", "Template", "Tool", "Window"}));

    picker->toggleFavoritesOnly();
    // Picking a category turns the favourites filter off, and turning favourites on clears the
    // categories, so the two filters are never on together here.
    picker->toggleCategory(ActionCategory::tool);
    EXPECT_FALSE(picker->showFavoritesOnly());
    EXPECT_EQ(picker->selectedCategories(), std::set{ActionCategory::tool});
    picker->toggleFavoritesOnly();
    EXPECT_TRUE(picker->selectedCategories().empty());
    picker->toggleFavoritesOnly();
    EXPECT_FALSE(picker->showFavoritesOnly());
    EXPECT_TRUE(picker->selectedCategories().empty());
    picker->toggleCategory(ActionCategory::tool);
    // The second toggle of the same category takes it out again and leaves no filter.
    picker->toggleCategory(ActionCategory::tool);
    EXPECT_TRUE(picker->selectedCategories().empty());
}

TEST_F(ActionPickerTest, FavouritesAreReadAfreshAndUnreadableOnesGiveNoRows) {
    auto picker = open(C::topLeft);
    picker->toggleFavoritesOnly();
    EXPECT_TRUE(picker->filteredActions().empty()) << "nothing stored";

    // The picker is already open with the filter on, so the rows can only be right if the
    // favourites are read again on this call.
    sim().userDefaults().set("favoriteActionIDs",
                             PropertyValue::Dictionary{{"toggleWifi", "toggleWifi"}, {"lockScreen", "lockScreen"}});
    // The rows follow the catalogue's order, not the order in which the favourites are stored.
    QStringList expected;
    for (const CornerAction& action : CornerAction::catalogue())
        if (action.id == "toggleWifi" || action.id == "lockScreen")
            expected << action.id;
    EXPECT_EQ(ids(picker->filteredActions()), expected);

    // toggleWifi is a good entry but gets no row either, because one value that is not a string
    // spoils the whole dictionary.
    sim().userDefaults().set("favoriteActionIDs",
                             PropertyValue::Dictionary{{"toggleWifi", "toggleWifi"}, {"lockScreen", 3}});
    EXPECT_TRUE(picker->filteredActions().empty()) << "a number among the values";
}

TEST_F(ActionPickerTest, DoneWithoutASelectionAsksForOneAndStaysOpen) {
    // The file's bytes are kept so that any write, even one that only changed its layout, would
    // show.
    const QByteArray before = config();
    auto picker = open(C::topLeft);
    // The whole catalogue is shown, so there is no single row that Done could take instead of a
    // selection.
    picker->confirmSelection();
    settle();
    EXPECT_EQ(toasts(), std::vector{failure("Please Select an Action First")});
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(config(), before);

    // Clicking a row again keeps it selected.
    picker->selectAction(*CornerAction::find("lockScreen"));
    picker->selectAction(*CornerAction::find("lockScreen"));
    EXPECT_EQ(picker->selectedAction(), CornerAction::find("lockScreen"));
}

TEST_F(ActionPickerTest, ASelectionTheRowsNoLongerShowIsNeverAssigned) {
    const QByteArray before = config();
    auto picker = open(C::topLeft);
    picker->selectAction(*CornerAction::find("screenSaver"));
    // This search still matches the selected row, and a selection survives as long as its row is
    // shown.
    picker->setSearchText(QStringLiteral("screen"));
    EXPECT_EQ(picker->selectedActionID(), "screenSaver") << "still shown";
    picker->setSearchText(QStringLiteral("wifi"));
    EXPECT_FALSE(picker->selectedActionID()) << "hidden by the search";
    // Clearing the search brings the row back but not its selection, so an action cannot become
    // selected again unnoticed.
    picker->setSearchText(QString());
    EXPECT_FALSE(picker->selectedActionID()) << "dropped, not hidden";

    picker->selectAction(*CornerAction::find("screenSaver"));
    picker->toggleCategory(ActionCategory::app);
    EXPECT_FALSE(picker->selectedActionID()) << "hidden by a chip";

    // A favourite taken away elsewhere hides the row without any change in the picker: Done still refuses it, and
    // drops it.
    sim().userDefaults().set("favoriteActionIDs", PropertyValue::Dictionary{{"lockScreen", "lockScreen"}});
    // Turning favourites on also clears the app chip chosen above, which leaves lockScreen as the
    // row to select.
    picker->toggleFavoritesOnly();
    picker->selectAction(*CornerAction::find("lockScreen"));
    // Two favourites are stored on purpose. With only one, Done would take the single row shown
    // instead of refusing.
    sim().userDefaults().set("favoriteActionIDs",
                             PropertyValue::Dictionary{{"toggleWifi", "toggleWifi"}, {"screenSaver", "screenSaver"}});
    // Nothing in the picker has changed since the selection, so Done has to work out the rows
    // again before it trusts the selection.
    picker->confirmSelection();
    settle();
    EXPECT_EQ(toasts(), std::vector{failure("Please Select an Action First")});
    EXPECT_FALSE(picker->selectedActionID());
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(config(), before);
}

// Done acts as Return in the search field does: with no row shown selected, the only row shown is the one meant.
TEST_F(ActionPickerTest, DoneWithNoRowShownSelectedTakesTheOnlyRowShown) {
    auto picker = open(C::topLeft);
    picker->setSearchText(QStringLiteral("wifi"));
    ASSERT_EQ(ids(picker->filteredActions()), QStringList{"toggleWifi"});
    // No row was selected, yet the single match is assigned as if it had been.
    picker->confirmSelection();
    settle();
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(assigned(C::topLeft), (ActionAssignment{"toggleWifi", std::nullopt}));
    EXPECT_EQ(dismissals, 1);

    // Also when the selection is a row the favourites no longer show; an entry with an input opens its sheet.
    sim().userDefaults().set("favoriteActionIDs", PropertyValue::Dictionary{{"lockScreen", "lockScreen"}});
    picker = open(C::bottomRight);
    picker->toggleFavoritesOnly();
    picker->selectAction(*CornerAction::find("lockScreen"));
    // The selected row disappears and exactly one other takes its place, so Done moves the
    // selection to openWebsite.
    sim().userDefaults().set("favoriteActionIDs", PropertyValue::Dictionary{{"openWebsite", "openWebsite"}});
    picker->confirmSelection();
    settle();
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(picker->selectedActionID(), "openWebsite");
    // openWebsite needs an input, so Done presents the sheet and leaves the picker open; the
    // dismissal count stays at the 1 from the first picker.
    EXPECT_EQ(presented, std::vector{true});
    auto sheet = picker->makeTemplateModal();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->action().id, "openWebsite");

    // No row shown: still the notice.
    picker = open(C::bottomLeft);
    picker->setSearchText(QStringLiteral("no action is called this"));
    ASSERT_TRUE(picker->filteredActions().empty());
    picker->confirmSelection();
    settle();
    EXPECT_EQ(toasts(), std::vector{failure("Please Select an Action First")});
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ActionPickerTest, ATakenCornerClosesWithANoticeEvenWithoutASelection) {
    occupy("wvous-tl-corner");
    const QByteArray before = config();
    // The result is the same with and without a selection because the corner is checked first.
    // Otherwise the first pass would ask for an action.
    for (bool selected : {false, true}) {
        auto picker = open(C::topLeft);
        if (selected)
            picker->selectAction(*CornerAction::find("lockScreen"));
        picker->confirmSelection();
        settle();
        EXPECT_EQ(toasts(), std::vector{failure("This corner is already taken by the desktop")});
        EXPECT_TRUE(picker->isDismissed());
    }
    // One dismissal for each pass, while no update is reported since nothing was assigned.
    EXPECT_EQ(dismissals, 2);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(config(), before);
}

TEST_F(ActionPickerTest, ZonesAreNeverTakenAndAPlainActionIsAssignedSavedAndClosed) {
    // The four real corners are taken so that the left zone is tested with every corner occupied.
    for (const char* key : {"wvous-tl-corner", "wvous-tr-corner", "wvous-bl-corner", "wvous-br-corner"})
        sim().preferenceDomains().setValue("com.apple.dock", key, 4);
    SystemHotCornersManager::shared().refresh();

    auto picker = open(C::left);
    picker->selectAction(*CornerAction::find("lockScreen"));
    picker->confirmSelection();
    settle();
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(assigned(C::left).actionID, "lockScreen");
    // A plain action is stored without an input, not with an empty one.
    EXPECT_EQ(assigned(C::left).input, std::nullopt);
    EXPECT_TRUE(config().contains("lockScreen"));
    // The update is reported once and the picker closes once; a second call from either path would
    // show here.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(presented.empty());
}

TEST_F(ActionPickerTest, AnInputActionOpensTheInputSheetAndItsEndClosesBoth) {
    const QByteArray before = config();
    // Kept from before the picker opens, because cancelling the sheet must leave the earlier
    // assignment in place.
    const ActionAssignment untouched = assigned(C::bottomRight);
    auto picker = open(C::bottomRight);
    picker->selectAction(*CornerAction::find("openWebsite"));
    picker->confirmSelection();
    // Done saves nothing yet for an action with an input; the picker waits behind the sheet.
    EXPECT_TRUE(picker->showsTemplateModal());
    EXPECT_EQ(presented, std::vector{true});
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(config(), before);

    auto sheet = picker->makeTemplateModal();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->action().id, "openWebsite");
    EXPECT_TRUE(sheet->templateInput().isEmpty());
    // Cancelling the sheet also ends the picker: the selection is dropped, onUpdate runs and the
    // picker is dismissed, although nothing was assigned.
    sheet->cancel();
    EXPECT_FALSE(picker->showsTemplateModal());
    EXPECT_EQ(presented, (std::vector{true, false}));
    EXPECT_FALSE(picker->selectedActionID());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(config(), before);
    EXPECT_EQ(assigned(C::bottomRight), untouched);

    // Cancel on the picker itself changes nothing and does not call onUpdate.
    auto other = open(C::topRight);
    // The counts include the picker above: dismissals goes from 1 to 2 and updates stays at 1.
    other->cancel();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(dismissals, 2);
}

} // namespace
} // namespace tessavane
