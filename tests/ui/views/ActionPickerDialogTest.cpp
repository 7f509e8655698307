/*
 * Drives the action picker and the input sheet behind it with Qt key, mouse and wheel events, on
 * simulated platform services. A test opens the picker for one corner with present(), works its
 * search field, chips and rows, then reads the result from the shared ActionSetManager. An action
 * that needs input leads on to a TemplateModalDialog, which some tests also build alone with
 * sheet(). Both ways of opening a sheet pass a callback that counts into updates. A closed sheet
 * is deleted later, so deleteClosed() has to run before a test asks whether its QPointer is null.
 */
#include "ui/views/ActionPickerDialog.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "platform/api/KeyCodes.h"
#include "support/SimSheetServices.h"
#include "support/SimTest.h"
#include "ui/views/ActionPickerChip.h"
#include "ui/views/ActionPickerRow.h"
#include "ui/views/ShortcutRecorder.h"
#include "ui/views/TemplateModalDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace tessavane::ui {
namespace {

using C = CornerPosition::Corner;

class ActionPickerDialogTest : public test::SimTest {
protected:
    // Whatever the first shared() call has to set up is over before a test body runs, so it cannot
    // disturb a test that compares the config file before and after.
    ActionPickerDialogTest() { ActionSetManager::shared(); }

    SheetServices services() { return test::simSheetServices(sim()); }
    // The QPointer turns null once the sheet is destroyed, which is how the tests tell "closed and
    // gone" from merely hidden. The callback captures the fixture, so it must not run after the
    // test has ended.
    QPointer<ActionPickerDialog> present(C corner) {
        return presentActionPicker(nullptr, services(), sim().keyEvents(), corner, QStringLiteral("global"),
                                   [this] { ++updates; });
    }
    // Searches all rows, including those a filter hides, and gives nullptr for an unknown id.
    // Callers dereference the result unchecked, so the id must be in the catalogue.
    ActionPickerRow* row(ActionPickerDialog& dialog, const QString& id) {
        for (ActionPickerRow* row : dialog.rows())
            if (row->action().id == id)
                return row;
        return nullptr;
    }
    // Keeps the order of rows(). isHidden() reads the row's own flag, so the answer does not
    // depend on whether the sheet itself is on screen.
    QStringList shownRows(ActionPickerDialog& dialog) {
        QStringList ids;
        for (ActionPickerRow* row : dialog.rows())
            if (!row->isHidden())
                ids << row->action().id;
        return ids;
    }
    /// Makes the sheet the active window, as a user's click would, so that it has the keyboard focus.
    static void activate(QWidget& window) {
        window.activateWindow();
        // Activation arrives asynchronously, hence the wait. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Qt holds deleteLater() requests back until control returns to the event loop. Sending the
    // DeferredDelete events by hand carries them out now; the null receiver means every object.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Reads the first action set, which the tests take to be the "global" one that present()
    // names. The result is a copy, so it can serve as a snapshot to compare with later.
    ActionAssignment assigned(C corner) { return ActionSetManager::shared().actionSets.get().at(0).assignment(corner); }
    // Builds the input sheet without a picker and does not show it; a test that needs focus calls
    // show() itself. The result of find() is dereferenced at once, so the id must exist in the
    // catalogue.
    std::unique_ptr<TemplateModalDialog> sheet(const char* id) {
        auto model = std::make_unique<TemplateModal>(services(), *CornerAction::find(QString::fromUtf8(id)), QString(),
                                                     C::top, QStringLiteral("global"), [this] { ++updates; });
        return std::make_unique<TemplateModalDialog>(std::move(model), sim().keyEvents());
    }

    // GoogleTest builds a new fixture for each test, so the count starts at 0 every time. Both the
    // picker and a sheet made by sheet() add to it.
    int updates = 0;
};

TEST_F(ActionPickerDialogTest, ReturnWithoutASelectionStaysAndEscapeClosesWithoutUpdate) {
    QPointer<ActionPickerDialog> dialog = present(C::topLeft);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->rows().size(), CornerAction::catalogue().size());
    // Done is enabled with nothing selected, so the button's state does not tell whether
    // confirming will do anything.
    EXPECT_TRUE(dialog->doneButton()->isEnabled());
    EXPECT_TRUE(dialog->cancelButton()->isEnabled());

    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    deleteClosed();
    EXPECT_FALSE(dialog) << "closed and gone";
    EXPECT_EQ(updates, 0);
}

TEST_F(ActionPickerDialogTest, ChipsSearchAndTheSelectedRowTint) {
    QPointer<ActionPickerDialog> dialog = present(C::top);
    QStringList chips;
    for (ActionPickerChip* chip : dialog->chips())
        chips << chip->text();
    // The favorites chip is not part of chips(); it has its own accessor and stands after these
    // seven.
    EXPECT_EQ(chips, (QStringList{"App", "Capture", "Media", "System", "Template", "Tool", "Window"}));

    QTest::keyClicks(dialog->searchField(), QStringLiteral("wifi"));
    EXPECT_EQ(shownRows(*dialog), QStringList{"toggleWifi"});
    // The chip row is wider than the sheet: a click brings the chip into view, a plain wheel scrolls sideways.
    QScrollBar* chipBar = dialog->chipArea()->horizontalScrollBar();
    // If the row did not overflow, the scroll checks below would prove nothing, so the test stops
    // here.
    ASSERT_GT(chipBar->maximum(), 0);
    // One notch of a plain wheel: the angle delta is purely vertical (0, -120) and the pixel delta
    // is empty. Any movement of the horizontal bar therefore comes from the chip row turning
    // vertical into sideways scrolling.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(dialog->chipArea()->viewport(), &wheel);
    EXPECT_GT(chipBar->value(), 0);
    // Back to the start, so that only the click can bring the last chip into view. That chip ends
    // the row, hence the bar must reach its maximum.
    chipBar->setValue(0);
    QTest::mouseClick(dialog->favoritesChip(), Qt::LeftButton);
    EXPECT_EQ(chipBar->value(), chipBar->maximum());
    EXPECT_TRUE(dialog->favoritesChip()->isOn());
    // toggleWifi still matches the search but is no favorite here, so the list is empty.
    EXPECT_TRUE(shownRows(*dialog).isEmpty());
    // One chip is on at a time: turning on the first switches the favorites chip off.
    QTest::mouseClick(dialog->chips().front(), Qt::LeftButton);
    EXPECT_FALSE(dialog->favoritesChip()->isOn());
    EXPECT_TRUE(dialog->chips().front()->isOn());

    // The search for "wifi" still hides lockScreen. row() finds it all the same, and click()
    // selects it without it being on screen.
    ActionPickerRow* lock = row(*dialog, QStringLiteral("lockScreen"));
    ActionPickerRow* wifi = row(*dialog, QStringLiteral("toggleWifi"));
    EXPECT_EQ(lock->fill(), QColor(Qt::transparent));
    // The tint is worked out from the palette's window colour: black at 5 % on a light window,
    // white at 5 % on a dark one. rgb() leaves the alpha out, so colour and opacity are checked
    // apart, the latter with a tolerance because QColor does not hold 0.05 exactly.
    QPalette light = dialog->palette();
    light.setColor(QPalette::Window, Qt::white);
    dialog->setPalette(light);
    lock->click();
    EXPECT_EQ(lock->fill().rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(lock->fill().alphaF(), 0.05, 0.001);
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    // No click follows this change: the row already selected must take its new tint from the
    // palette alone.
    dialog->setPalette(dark);
    EXPECT_EQ(lock->fill().rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(lock->fill().alphaF(), 0.05, 0.001);
    wifi->click();
    EXPECT_EQ(lock->fill(), QColor(Qt::transparent));
    EXPECT_EQ(dialog->model().selectedActionID(), "toggleWifi");
    dialog->close();
}

TEST_F(ActionPickerDialogTest, ArrowsInTheSearchFieldMoveTheSelectionAndKeepItInView) {
    QPointer<ActionPickerDialog> dialog = present(C::top);
    activate(*dialog);
    ASSERT_TRUE(dialog->searchField()->hasFocus());
    const auto& catalogue = CornerAction::catalogue();
    // Reads the model afresh on each call. The "(none)" fallback makes a missing selection show up
    // as readable text in a failure.
    auto selected = [&] { return dialog->model().selectedActionID().value_or("(none)"); };

    QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    EXPECT_EQ(selected(), catalogue[0].id) << "the first row shown";
    // With row 0 selected, Down goes to 1, Down to 2 and Up back to 1, so the second row of the
    // catalogue is expected.
    QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    QTest::keyClick(dialog->searchField(), Qt::Key_Up);
    EXPECT_EQ(selected(), catalogue[1].id);
    EXPECT_TRUE(row(*dialog, catalogue[1].id)->isSelected());
    EXPECT_FALSE(row(*dialog, catalogue[0].id)->isSelected());
    EXPECT_TRUE(dialog->searchField()->hasFocus()) << "typing goes on";

    // Only the rows shown count; the selection stays in view as it moves down the list.
    QTest::keyClicks(dialog->searchField(), QStringLiteral("window"));
    const QStringList shown = shownRows(*dialog);
    // With only a few rows the walk to the end would hardly test that the list scrolls along.
    ASSERT_GT(shown.size(), 8);
    // Two presses more than there are rows, so the last row is reached even from no selection.
    // With 9 rows, 9 presses get there and the other 2 must leave the selection where it is,
    // without wrapping to the top.
    for (int i = 0; i < shown.size() + 2; ++i)
        QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    EXPECT_EQ(selected(), shown.back()) << "stops at the last";
    ActionPickerRow* last = row(*dialog, shown.back());
    // The row's rectangle is moved into viewport coordinates, where the visible part starts at (0,
    // 0). contains() then asks for the whole row, not just an edge of it.
    const QRect inList(last->mapTo(dialog->list()->viewport(), QPoint()), last->size());
    EXPECT_TRUE(dialog->list()->viewport()->rect().contains(inList));
    // One Up moves straight to the last row but one, which shows that the surplus Down presses
    // were not counted.
    QTest::keyClick(dialog->searchField(), Qt::Key_Up);
    EXPECT_EQ(selected(), shown[shown.size() - 2]);

    QTest::keyClick(dialog->searchField(), Qt::Key_Return);
    deleteClosed();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(assigned(C::top).actionID, shown[shown.size() - 2]);
}

TEST_F(ActionPickerDialogTest, ReturnAndDoneTakeTheOnlyRowASearchLeaves) {
    struct Case {
        C corner;
        bool byDone;
    };
    // Each way of confirming gets its own corner, so the second pass cannot succeed on the
    // assignment left by the first.
    for (const Case c : {Case{C::bottomRight, false}, Case{C::bottomLeft, true}}) {
        SCOPED_TRACE(c.byDone ? "Done" : "Return");
        const auto confirm = [&](ActionPickerDialog& dialog) {
            if (c.byDone)
                QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
            else
                QTest::keyClick(dialog.searchField(), Qt::Key_Return);
        };
        QPointer<ActionPickerDialog> dialog = present(c.corner);
        activate(*dialog);
        QTest::keyClicks(dialog->searchField(), QStringLiteral("wi"));
        ASSERT_GT(shownRows(*dialog).size(), 1);
        confirm(*dialog);
        EXPECT_TRUE(dialog) << "several rows: nothing is chosen for the user";
        EXPECT_FALSE(dialog->model().selectedActionID());
        // The keys go on from the text already there: "wi" becomes "wifi", which leaves a single
        // row. Confirming then takes that row although nobody selected it.
        QTest::keyClicks(dialog->searchField(), QStringLiteral("fi"));
        ASSERT_EQ(shownRows(*dialog), QStringList{"toggleWifi"});
        confirm(*dialog);
        deleteClosed();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(assigned(c.corner), (ActionAssignment{"toggleWifi", std::nullopt}));
    }
}

TEST_F(ActionPickerDialogTest, ASearchThatHidesTheSelectionDropsItAndReturnActsOnlyOnRowsShown) {
    const auto& catalogue = CornerAction::catalogue();
    auto selected = [](ActionPickerDialog& dialog) { return dialog.model().selectedActionID().value_or("(none)"); };
    // Collects the rows that draw themselves as selected. Checked beside the model's selection,
    // because the two could drift apart when a filter drops it.
    auto tinted = [](ActionPickerDialog& dialog) {
        QStringList ids;
        for (ActionPickerRow* row : dialog.rows())
            if (row->isSelected())
                ids << row->action().id;
        return ids;
    };

    // One row left: Return takes it, not the hidden one the arrows chose.
    QPointer<ActionPickerDialog> dialog = present(C::topLeft);
    activate(*dialog);
    QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    ASSERT_EQ(selected(*dialog), catalogue[1].id);
    // If the arrows had landed on toggleWifi itself, the test could not tell the hidden selection
    // from the one row left.
    ASSERT_NE(catalogue[1].id, "toggleWifi");
    QTest::keyClicks(dialog->searchField(), QStringLiteral("wifi"));
    ASSERT_EQ(shownRows(*dialog), QStringList{"toggleWifi"});
    EXPECT_EQ(selected(*dialog), "(none)");
    EXPECT_TRUE(tinted(*dialog).isEmpty());
    QTest::keyClick(dialog->searchField(), Qt::Key_Return);
    deleteClosed();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(assigned(C::topLeft), (ActionAssignment{"toggleWifi", std::nullopt}));

    // Several rows left: Return assigns nothing and the sheet stays; a search that keeps the row keeps it.
    dialog = present(C::bottomLeft);
    activate(*dialog);
    // The corner may already hold an assignment, so the later check is against this copy and not
    // against an empty value.
    const ActionAssignment before = assigned(C::bottomLeft);
    QTest::keyClicks(dialog->searchField(), QStringLiteral("wi"));
    QTest::keyClick(dialog->searchField(), Qt::Key_Down);
    const QString first = selected(*dialog);
    // The query grows from "wi" to "win". The selected row still matches, so both the selection
    // and its tint must survive the narrower search.
    QTest::keyClicks(dialog->searchField(), QStringLiteral("n"));
    ASSERT_TRUE(shownRows(*dialog).contains(first));
    EXPECT_EQ(selected(*dialog), first);
    EXPECT_EQ(tinted(*dialog), QStringList{first});
    // The last chip is Window. It narrows the list by category while the search stays, and so
    // hides the selected row without a key being typed.
    QTest::mouseClick(dialog->chips().back(), Qt::LeftButton);
    ASSERT_FALSE(shownRows(*dialog).contains(first)) << "Window hides " << first.toStdString();
    ASSERT_GT(shownRows(*dialog).size(), 1);
    EXPECT_EQ(selected(*dialog), "(none)");
    QTest::keyClick(dialog->searchField(), Qt::Key_Return);
    EXPECT_TRUE(dialog);
    EXPECT_EQ(assigned(C::bottomLeft), before);
    // The one update comes from the first half of the test; Return with several rows left and no
    // selection adds none.
    EXPECT_EQ(updates, 1);
    dialog->close();
}

TEST_F(ActionPickerDialogTest, TabReachesTheChipsAndTheListWhichTheKeysWork) {
    QPointer<ActionPickerDialog> dialog = present(C::left);
    activate(*dialog);
    // Looked up again for every key, since the key before may have moved the focus. Keys thus go
    // where a user's would.
    auto focused = [] { return QApplication::focusWidget(); };
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), dialog->chips().front()) << "the first chip follows the search field";
    // Left on the first chip stays put; the row does not wrap round.
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), dialog->chips().front());
    // A chip the keys reach comes wholly into view, clear of the cues at the row's ends.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(focused(), Qt::Key_Right);
    // Five presses of Right from chip 0 lead to index 5, "Tool".
    ActionPickerChip* tool = dialog->chips()[5];
    ASSERT_EQ(focused(), tool);
    // Mapped to the scroll area and not to its viewport, because the viewport's geometry() and the
    // cues' geometry() it is compared with are given in the area's coordinates.
    const QRect toolInArea(tool->mapTo(dialog->chipArea(), QPoint()), tool->size());
    EXPECT_TRUE(dialog->chipArea()->viewport()->geometry().contains(toolInArea));
    for (ActionPickerChipCue* cue : {dialog->leadingChipCue(), dialog->trailingChipCue()})
        EXPECT_FALSE(cue->isVisible() && cue->geometry().intersects(toolInArea));
    // From index 5 two steps would do: "Window" at 6, then the favorites chip. The other 18
    // presses check that the focus stops at the end.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), dialog->favoritesChip());
    QScrollBar* chipBar = dialog->chipArea()->horizontalScrollBar();
    EXPECT_EQ(chipBar->value(), chipBar->maximum()) << "the focused chip is in view";

    // Return and Space toggle the focused chip; neither is Done.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_TRUE(dialog->favoritesChip()->isOn());
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(dialog->favoritesChip()->isOn());
    QTest::keyClick(focused(), Qt::Key_Left);
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_EQ(dialog->chips().back()->text(), "Window");
    EXPECT_TRUE(dialog->chips().back()->isOn());
    EXPECT_TRUE(dialog->isVisible());
    // Fixes the order of the rows while the Window chip is on; the expectations below index into
    // this list.
    const QStringList windows = shownRows(*dialog);

    // Down from a chip enters the list, one Tab stop: its first row shown. Arrows select; Space selects the focused
    // row.
    QTest::keyClick(focused(), Qt::Key_Down);
    ASSERT_EQ(focused(), row(*dialog, windows[0]));
    // Entering the list only moved the focus to the first row. From here on the arrows move focus
    // and selection together, so two presses of Down lead from row 0 to row 2.
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(dialog->model().selectedActionID(), windows[0]);
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), row(*dialog, windows[2]));
    EXPECT_EQ(dialog->model().selectedActionID(), windows[2]);
    QTest::keyClick(focused(), Qt::Key_End);
    EXPECT_EQ(dialog->model().selectedActionID(), windows.back());
    // Home goes to row 0 and Down to row 1, which leaves a selection that is neither first nor
    // last for the Tab check below.
    QTest::keyClick(focused(), Qt::Key_Home);
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(dialog->model().selectedActionID(), windows[1]);
    // Back and forth with Tab, the list's stop is now the selected row; Tab goes on to the buttons.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), dialog->cancelButton());
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), row(*dialog, windows[1]));

    // On a row Return confirms the sheet, unlike on a chip, where it toggles.
    QTest::keyClick(focused(), Qt::Key_Return);
    deleteClosed();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(assigned(C::left).actionID, windows[1]);
}

TEST_F(ActionPickerDialogTest, TheChipRowShowsWhereItGoesOn) {
    QPointer<ActionPickerDialog> dialog = present(C::top);
    activate(*dialog);
    QScrollArea* area = dialog->chipArea();
    QScrollBar* bar = area->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ActionPickerChipCue* leading = dialog->leadingChipCue();
    ActionPickerChipCue* trailing = dialog->trailingChipCue();
    EXPECT_FALSE(leading->isVisible());
    EXPECT_TRUE(trailing->isVisible());
    // geometry() gives the viewport's place inside the scroll area, the same coordinates in which
    // the cues lie.
    const QRect viewport = area->viewport()->geometry();
    EXPECT_EQ(trailing->geometry().right(), viewport.right()) << "at the cut edge";
    EXPECT_EQ(trailing->geometry().height(), viewport.height());

    QTest::mouseClick(trailing, Qt::LeftButton);
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(leading->isVisible());
    // How many clicks it takes depends on the width of the chips and the sheet, so the loop runs
    // until the cue goes or the bar is at its end. Both must then hold together.
    while (trailing->isVisible() && bar->value() < bar->maximum())
        QTest::mouseClick(trailing, Qt::LeftButton);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(trailing->isVisible());
    QTest::mouseClick(leading, Qt::LeftButton);
    EXPECT_LT(bar->value(), bar->maximum());
    EXPECT_TRUE(trailing->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->searchField()) << "the cue takes no focus";
    dialog->close();
    deleteClosed();
}

TEST_F(ActionPickerDialogTest, ReturnAssignsAPlainActionAndCloses) {
    QPointer<ActionPickerDialog> dialog = present(C::right);
    row(*dialog, QStringLiteral("lockScreen"))->click();
    // The key goes to the sheet itself and not to the search field; Return has to confirm from
    // there too.
    QTest::keyClick(dialog, Qt::Key_Return);
    deleteClosed();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(assigned(C::right), (ActionAssignment{"lockScreen", std::nullopt}));
    EXPECT_EQ(updates, 1);
}

TEST_F(ActionPickerDialogTest, EscapeInTheInputSheetClosesBothWithoutWriting) {
    // The file's bytes are compared at the end, so even a rewrite with different formatting would
    // be noticed.
    const QByteArray before = readFile(configPath());
    QPointer<ActionPickerDialog> dialog = present(C::bottom);
    row(*dialog, QStringLiteral("openWebsite"))->click();
    QTest::keyClick(dialog, Qt::Key_Return);
    // The picker stays open behind the input sheet and hands out a pointer to it. Both pointers
    // must become null after one Escape.
    QPointer<TemplateModalDialog> input = dialog->inputSheet();
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->titleLabel()->text(), "Enter Website URL");
    EXPECT_EQ(input->inputField()->text(), "https://");

    QTest::keyClick(input, Qt::Key_Escape);
    deleteClosed();
    EXPECT_FALSE(input);
    EXPECT_FALSE(dialog);
    // The callback runs although nothing was assigned. It tells that the input sheet has ended,
    // not that something was written; Escape in the picker itself leaves the count at 0.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(readFile(configPath()), before);
}

TEST_F(ActionPickerDialogTest, ReturnInTheInputSheetAssignsWhatWasTyped) {
    QPointer<ActionPickerDialog> dialog = present(C::left);
    row(*dialog, QStringLiteral("runTerminalCommand"))->click();
    dialog->doneButton()->click();
    TemplateModalDialog* input = dialog->inputSheet();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->assignButton()->isEnabled());
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(dialog) << "Return does nothing while Assign is off";

    // Blanks alone do not count as input. They stay in the field, though, and the text is stored
    // untrimmed: "  " and then "ls " give "  ls ".
    QTest::keyClicks(input->inputField(), QStringLiteral("  "));
    EXPECT_FALSE(input->assignButton()->isEnabled());
    QTest::keyClicks(input->inputField(), QStringLiteral("ls "));
    EXPECT_TRUE(input->assignButton()->isEnabled());
    QTest::keyClick(input->inputField(), Qt::Key_Return);
    deleteClosed();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(assigned(C::left).input, QStringLiteral("  ls "));
    EXPECT_EQ(updates, 1);
}

TEST_F(ActionPickerDialogTest, EachInputTypeHasItsControl) {
    struct Row {
        const char* id;
        QString prefill;
        bool recorder;
    };
    const QString home = sim().files().homeFolder() + "/";
    // A recorder takes the place of the accessory button and changes the placeholder; only
    // simulateHotkey has one. setVolume shows that an empty prefill does not by itself mean a
    // recorder.
    for (const Row& row :
         {Row{"openWebsite", "https://", false}, Row{"launchApp", "Applications/", false},
          Row{"openFolder", home, false}, Row{"openFile", home, false}, Row{"runAppleScript", home, false},
          Row{"setVolume", "", false}, Row{"simulateHotkey", "", true}}) {
        SCOPED_TRACE(row.id);
        auto dialog = sheet(row.id);
        EXPECT_EQ(dialog->inputField()->text(), row.prefill);
        EXPECT_EQ(dialog->recorder() != nullptr, row.recorder);
        EXPECT_EQ(dialog->accessoryButton() != nullptr, !row.recorder);
        EXPECT_EQ(dialog->inputField()->placeholderText(), row.recorder ? "Hotkey Name..." : "Enter Action Input...");
    }
    // The panels open from the buttons.
    auto folder = sheet("openFolder");
    folder->accessoryButton()->click();
    // The simulated panel only records the request. The field is filled when answer() supplies the
    // path a user would have picked.
    ASSERT_EQ(sim().openPanels().requests().size(), 1u);
    EXPECT_EQ(sim().openPanels().requests().back().title, "Select Folder");
    sim().openPanels().answer(QStringLiteral("/data/projects"));
    EXPECT_EQ(folder->inputField()->text(), "/data/projects");
    // The clipboard button pastes.
    sim().pasteboard().setString(QStringLiteral("https://example.com"));
    auto website = sheet("openWebsite");
    website->accessoryButton()->click();
    // Runs the simulated main queue dry, so that any paste work waiting there is done before the
    // field is read.
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(website->inputField()->text(), "https://example.com");
}

TEST_F(ActionPickerDialogTest, TabWalksTheInputSheetsControlsInTheOrderTheyStand) {
    for (const char* id : {"openWebsite", "simulateHotkey"}) {
        SCOPED_TRACE(id);
        auto dialog = sheet(id);
        dialog->show();
        activate(*dialog);
        ASSERT_EQ(QApplication::focusWidget(), dialog->inputField());
        // The control beside the field is the recorder if there is one, else the accessory button.
        // The cast gives both branches of the conditional one common pointer type.
        QWidget* beside = dialog->recorder() ? static_cast<QWidget*>(dialog->recorder()) : dialog->accessoryButton();
        // Assign takes no focus while it is off (a hotkey without a name).
        std::vector<QWidget*> order{beside, dialog->cancelButton()};
        if (dialog->assignButton()->isEnabled())
            order.push_back(dialog->assignButton());
        // After the last button Tab returns to the input field, so the order is checked as a
        // closed ring.
        order.push_back(dialog->inputField());
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << QApplication::focusWidget()->metaObject()->className();
        }
    }
}

// A key as the window system delivers it, with its native virtual key.
void typeNative(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 nativeKey) {
    // QTest::keyClick() cannot set a native virtual key, so the event is built by hand. The zeros
    // beside nativeKey are the scan code and the native modifiers. Only a press is sent, no
    // release.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, 0, nativeKey, 0);
    QApplication::sendEvent(target, &press);
}

TEST_F(ActionPickerDialogTest, TheRecorderStoresUnderTheTypedNameOrTempHotkey) {
    // Must come before the key is typed: it ties native key 0x74 to the platform's key code for T,
    // which the recorder's stored value is built on.
    sim().keyEvents().mapNativeKey(0x74, platform::KeyCode::t);
    auto dialog = sheet("simulateHotkey");
    dialog->show();
    ShortcutRecorder* recorder = dialog->recorder();
    EXPECT_EQ(recorder->name(), "tempHotkey");

    QTest::keyClicks(dialog->inputField(), QStringLiteral("myKey"));
    EXPECT_EQ(recorder->name(), "myKey");
    recorder->setFocus();
    QTest::mouseClick(recorder, Qt::LeftButton);
    EXPECT_TRUE(recorder->isRecording());
    typeNative(recorder, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier, 0x74);
    // The entry's key is a fixed prefix plus the recorder's current name. In the value, 6144 is
    // 4096 for Control plus 2048 for Option, the Carbon modifier bits of the two keys held.
    EXPECT_EQ(sim().userDefaults().value("TessavaneShortcuts_myKey"),
              platform::PropertyValue(R"({"carbonKeyCode":17,"carbonModifiers":6144})"));
    EXPECT_EQ(recorder->shownText(), QStringLiteral("⌃⌥T"));
    EXPECT_TRUE(recorder->clearButton()->isVisibleTo(dialog.get()));

    // A plain letter is refused; Escape stops without change.
    QTest::mouseClick(recorder, Qt::LeftButton);
    typeNative(recorder, Qt::Key_T, Qt::NoModifier, 0x74);
    EXPECT_TRUE(recorder->isRecording());
    QTest::keyClick(recorder, Qt::Key_Escape);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_TRUE(dialog->isVisible()) << "Escape went to the recorder, not the sheet";
    EXPECT_EQ(recorder->shownText(), QStringLiteral("⌃⌥T"));

    recorder->clearButton()->click();
    // Clearing removes the stored entry altogether; it does not leave an empty value behind.
    EXPECT_FALSE(sim().userDefaults().value("TessavaneShortcuts_myKey"));
    EXPECT_EQ(recorder->shownText(), "Record Shortcut");
}

TEST_F(ActionPickerDialogTest, AShortcutRecordedWithoutANameStaysUnderTempHotkey) {
    sim().keyEvents().mapNativeKey(0x74, platform::KeyCode::t);
    QPointer<ActionPickerDialog> dialog = present(C::top);
    row(*dialog, QStringLiteral("simulateHotkey"))->click();
    dialog->doneButton()->click();
    TemplateModalDialog* input = dialog->inputSheet();
    ASSERT_NE(input, nullptr);
    input->recorder()->setFocus();
    QTest::mouseClick(input->recorder(), Qt::LeftButton);
    typeNative(input->recorder(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier, 0x74);
    // The name is typed after recording, and that order is the point of the test. The recorder now
    // looks under "myKey", finds nothing and offers to record again.
    QTest::keyClicks(input->inputField(), QStringLiteral("myKey"));
    EXPECT_EQ(input->recorder()->shownText(), "Record Shortcut");
    input->assignButton()->click();
    deleteClosed();
    // Assigning does not move the recorded shortcut to the new name: the entry stays under
    // tempHotkey, while the corner's input is "myKey".
    EXPECT_TRUE(sim().userDefaults().value("TessavaneShortcuts_tempHotkey"));
    EXPECT_FALSE(sim().userDefaults().value("TessavaneShortcuts_myKey"));
    EXPECT_EQ(assigned(C::top), (ActionAssignment{"simulateHotkey", QStringLiteral("myKey")}));
}

} // namespace
} // namespace tessavane::ui
