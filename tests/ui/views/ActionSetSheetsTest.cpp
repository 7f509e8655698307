/*
 * Exercises the sheets that create and edit action sets, and the optional toolbar in the zones
 * view that opens them. Each test fills the store with useSets(), works a sheet through its
 * pickers, fields and buttons, and compares the widgets with what the store then holds. Choosing
 * an application and finding its icon are replaced by small functions of the fixture. The editor
 * rebuilds its rows from the store after a change, so tests fetch setRows() again instead of
 * keeping pointers to old rows.
 */
#include "support/PositionScreenTest.h"
#include "ui/views/ActionSetCreatorSheet.h"
#include "ui/views/ActionSetEditorSheet.h"
#include "ui/views/ActionSetFormSection.h"
#include "ui/views/ActionSetToolbar.h"
#include "ui/views/ZoneView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tessavane::ui {
namespace {

class ActionSetSheetsTest : public test::PositionScreenTest {
protected:
    // Every test starts with the single set "global"; those that need more replace the whole list.
    ActionSetSheetsTest() { useSets({test::makeSet("global")}); }

    // The first function stands in for the file chooser and reads chosenPath only when called, so
    // a test can set the path after the sheet is built. The second turns a path into an
    // application identifier, or nullopt for anything but the example editor.
    ActionSetCreator::Applications applications() {
        return {[this] { return chosenPath; },
                [](const QString& path) -> std::optional<QString> {
                    if (path.endsWith("org.example.Editor.desktop"))
                        return QStringLiteral("org.example.Editor");
                    return std::nullopt;
                }};
    }
    /// Only the example editor is installed.
    static QIcon appIcon(const QString& identifier) {
        // A null icon is the sign for "not installed"; the sheets then show no picture.
        if (identifier != "org.example.Editor")
            return {};
        QPixmap picture(32, 32);
        picture.fill(Qt::darkCyan);
        return QIcon(picture);
    }
    // Processing events after show() lets pending layout and visibility changes settle, since the
    // tests ask about isVisible() right away.
    std::unique_ptr<ActionSetCreatorSheet> creatorSheet() {
        auto sheet = std::make_unique<ActionSetCreatorSheet>(
            std::make_unique<ActionSetCreator>(store(), applications()), &ActionSetSheetsTest::appIcon);
        sheet->show();
        QApplication::processEvents();
        return sheet;
    }
    std::unique_ptr<ActionSetEditorSheet> editorSheet() {
        auto sheet = std::make_unique<ActionSetEditorSheet>(std::make_unique<ActionSetEditor>(store()),
                                                            &ActionSetSheetsTest::appIcon);
        sheet->show();
        QApplication::processEvents();
        return sheet;
    }
    /// Chooses an item of a picker as the user would.
    static void choose(QComboBox* picker, const QString& text) {
        // findText() gives -1 for a text that is not there. The ASSERT then leaves this helper
        // without a choice, and the calling test goes on.
        const int index = picker->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        picker->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so the signal is sent by hand. The events processed next let a rebuild finish,
        // after which the picker passed in may no longer be the one on show.
        emit picker->activated(index);
        QApplication::processEvents();
    }

    // Empty means that the chooser was left without picking a file.
    std::optional<QString> chosenPath;
};

TEST_F(ActionSetSheetsTest, TheCreatorCreatesOnReturnOnlyWithANameAndEscapeClosesWithoutAChange) {
    auto sheet = creatorSheet();
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(sheet->applicationRow()->isVisible());
    EXPECT_FALSE(sheet->modifierPicker()->isVisible());
    EXPECT_EQ(sheet->typePicker()->currentText(), "Global");
    EXPECT_EQ(sheet->methodPicker()->count(), 2) << "None and Modifier only";
    EXPECT_FALSE(sheet->createButton()->isEnabled());

    // Two blanks are no name, so the button stays off. They remain in the field, and "Work" typed
    // after them is stored untrimmed as "  Work".
    QTest::keyClicks(sheet->nameField(), "  ");
    EXPECT_FALSE(sheet->createButton()->isEnabled());
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "a disabled Create Set ignores Return";
    EXPECT_EQ(store().actionSets.get().size(), 1u);

    QTest::keyClicks(sheet->nameField(), "Work");
    EXPECT_TRUE(sheet->createButton()->isEnabled());
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    ASSERT_EQ(store().actionSets.get().size(), 2u);
    EXPECT_EQ(store().actionSets.get()[1].name, "  Work");

    auto cancelled = creatorSheet();
    // The name is valid, so only Escape can be the reason that no third set appears.
    QTest::keyClicks(cancelled->nameField(), "Home");
    QTest::keyClick(cancelled.get(), Qt::Key_Escape);
    EXPECT_FALSE(cancelled->isVisible());
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(store().actionSets.get().size(), 2u);
}

TEST_F(ActionSetSheetsTest, TheApplicationRowShowsTheGlobeUntilAnInstalledApplicationIsChosen) {
    auto sheet = creatorSheet();
    choose(sheet->typePicker(), "Application");
    EXPECT_TRUE(sheet->applicationRow()->isVisible());
    EXPECT_TRUE(sheet->applicationIcon()->showsGlobe());
    EXPECT_EQ(sheet->applicationName()->text(), "Choose Application");
    EXPECT_EQ(sheet->chooseApplicationButton()->text(), "Choose Application");
    // The name is in place, so the missing application alone keeps the sheet open.
    QTest::keyClicks(sheet->nameField(), "Editor");
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "no application: the sheet stays open";

    chosenPath = "/usr/share/applications/org.example.Editor.desktop";
    sheet->chooseApplicationButton()->click();
    EXPECT_EQ(sheet->applicationName()->text(), "org.example.Editor");
    EXPECT_TRUE(sheet->applicationIcon()->showsApplicationIcon());
    EXPECT_EQ(sheet->applicationIcon()->size(), QSize(25, 25));
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(store().actionSets.get().back().targetBundleID, "org.example.Editor");

    // An identifier whose application the lookup does not find shows no icon at all.
    auto lookupless = std::make_unique<ActionSetCreatorSheet>(
        std::make_unique<ActionSetCreator>(store(), applications()), [](const QString&) { return QIcon(); });
    // chosenPath still names the example editor, so an identifier is found and only its icon is
    // missing. The globe goes because an application has been chosen.
    choose(lookupless->typePicker(), "Application");
    lookupless->chooseApplicationButton()->click();
    EXPECT_FALSE(lookupless->applicationIcon()->showsGlobe());
    EXPECT_FALSE(lookupless->applicationIcon()->showsApplicationIcon());
}

TEST_F(ActionSetSheetsTest, TheModifierPickerComesAndGoesWithTheMethodInBothSheets) {
    auto creator = creatorSheet();
    choose(creator->methodPicker(), "Modifier");
    EXPECT_TRUE(creator->modifierPicker()->isVisible());
    EXPECT_EQ(creator->modifierPicker()->currentText(), "Command");
    QStringList keys;
    for (int i = 0; i < creator->modifierPicker()->count(); ++i)
        keys << creator->modifierPicker()->itemText(i);
    EXPECT_EQ(keys, QStringList({"Command", "Option", "Control", "Shift", "CapsLock"}));
    choose(creator->methodPicker(), "None");
    EXPECT_FALSE(creator->modifierPicker()->isVisible());

    auto editor = editorSheet();
    ASSERT_EQ(editor->setRows().size(), 1u);
    EXPECT_FALSE(editor->setRows()[0].modifierPicker->isVisible());
    // The choice is written to the store and the rows are built anew, so each check below asks
    // setRows() again. "Modifier" stores Command as its first key, and "None" clears the key to
    // nullopt.
    choose(editor->setRows()[0].methodPicker, "Modifier");
    ASSERT_EQ(editor->setRows().size(), 1u) << "rebuilt from the store";
    EXPECT_TRUE(editor->setRows()[0].modifierPicker->isVisible());
    EXPECT_EQ(editor->setRows()[0].modifierPicker->currentText(), "Command");
    EXPECT_EQ(store().actionSets.get()[0].activation.modifierKey, ModifierKey::command);
    choose(editor->setRows()[0].methodPicker, "None");
    EXPECT_FALSE(editor->setRows()[0].modifierPicker->isVisible());
    EXPECT_EQ(store().actionSets.get()[0].activation.modifierKey, std::nullopt);
}

TEST_F(ActionSetSheetsTest, TheEditorListsEverySetDeletesAllButGlobalAndClosesOnReturn) {
    auto shortcut = test::makeSet("keys");
    // A set activated by a keyboard shortcut, a method the picker does not offer. The editor must
    // list such a set without showing a method that is not its own.
    shortcut.activation = {ActivationMethod::keyboardShortcut, ActivationTrigger::hover, {}, "actionSet_keys"};
    // Two sets share the name "B", at index 1 with an application and at index 4 without. The
    // trigger and delete checks below rest on this pair.
    useSets({test::makeSet("global"), test::makeSet("B", "org.example.Editor"), test::makeSet("C", "gone.App"),
             shortcut, test::makeSet("B")});
    auto sheet = editorSheet();
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->section()->heading(), "Action Sets");
    const auto& rows = sheet->setRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].deleteButton, nullptr);
    EXPECT_TRUE(rows[0].icon->showsGlobe());
    EXPECT_TRUE(rows[1].icon->showsApplicationIcon());
    EXPECT_FALSE(rows[2].icon->isVisible()) << "an application that is not installed shows no icon";
    EXPECT_EQ(rows[3].methodPicker->currentIndex(), -1) << "a keyboard-shortcut method shows neither choice";
    EXPECT_FALSE(rows[3].modifierPicker->isVisible());

    // Only the set in this row changes: index 1 becomes Click while its namesake at index 4 keeps
    // Hover. Deleting, in contrast, takes both.
    choose(rows[1].triggerPicker, "Click");
    EXPECT_EQ(store().actionSets.get()[1].activation.trigger, ActivationTrigger::click);
    EXPECT_EQ(store().actionSets.get()[4].activation.trigger, ActivationTrigger::hover);

    sheet->setRows()[1].deleteButton->click();
    QApplication::processEvents();
    // Of five sets, indexes 1 and 4 go, which leaves global, "C" and "keys"; "C" moves up to index
    // 1.
    ASSERT_EQ(sheet->setRows().size(), 3u) << "both sets \"B\" went";
    EXPECT_EQ(sheet->setRows()[1].name->text(), "C");
    EXPECT_EQ(sheet->section()->rows().size(), 3) << "one group per set";

    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    auto escaped = editorSheet();
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    EXPECT_FALSE(escaped->isVisible());
}

TEST_F(ActionSetSheetsTest, TheZonesToolbarIsAbsentByDefaultAndWorksWhenAskedFor) {
    auto work = test::makeSet("work");
    work.name = "Work";
    useSets({test::makeSet("global"), work});
    const auto s = PositionScreenServices::shared();
    // Without the last constructor arguments the view builds no toolbar at all, so the accessor
    // gives nullptr and not a hidden widget.
    ZoneView plain(std::make_unique<ZoneViewModel>(s.actionSets, s.userDefaults, s.positionBeingAssigned));
    EXPECT_EQ(plain.actionSetToolbar(), nullptr);

    // The true asks for the toolbar. The applications and the icon lookup are passed along for the
    // sheets the toolbar opens.
    ZoneView view(
        std::make_unique<ZoneViewModel>(s.actionSets, s.userDefaults, s.positionBeingAssigned, true, applications()),
        &ActionSetSheetsTest::appIcon);
    view.resize(1000, 640);
    view.show();
    QApplication::processEvents();
    ActionSetToolbar* toolbar = view.actionSetToolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_EQ(toolbar->setPicker()->toolTip(), "Choose an Action Set");
    ASSERT_EQ(toolbar->setPicker()->count(), 2);
    EXPECT_EQ(toolbar->setPicker()->itemText(1), "Work");
    EXPECT_EQ(toolbar->setPicker()->currentText(), "global");
    EXPECT_EQ(toolbar->createButton()->toolTip(), "Create an Action Set");
    EXPECT_EQ(toolbar->editButton()->toolTip(), "Edit an Action Set");
    EXPECT_EQ(toolbar->locateButton()->toolTip(), "Locate Config");
    EXPECT_FALSE(toolbar->createButton()->icon().isNull());

    choose(toolbar->setPicker(), "Work");
    EXPECT_EQ(selection(), "work");

    toolbar->createButton()->click();
    ASSERT_TRUE(toolbar->creatorSheet());
    EXPECT_EQ(toolbar->creatorSheet()->windowModality(), Qt::WindowModal);
    QTest::keyClicks(toolbar->creatorSheet()->nameField(), "Evening");
    QTest::keyClick(toolbar->creatorSheet()->nameField(), Qt::Key_Return);
    // The new set shows up in the picker at once, from 2 entries to 3, but is not selected: "Work"
    // stays current.
    EXPECT_EQ(toolbar->setPicker()->count(), 3) << "the picker follows the store";
    EXPECT_EQ(toolbar->setPicker()->currentText(), "Work");

    toolbar->editButton()->click();
    ASSERT_TRUE(toolbar->editorSheet());
    EXPECT_EQ(toolbar->editorSheet()->setRows().size(), 3u);
    // Row 1 is "Work", after global and before "Evening". It is also the set the screen shows, so
    // deleting it has to move the selection as well.
    toolbar->editorSheet()->setRows()[1].deleteButton->click();
    QApplication::processEvents();
    EXPECT_EQ(selection(), "global") << "the screen went back to global when its set was deleted";
    EXPECT_EQ(toolbar->setPicker()->currentText(), "global");

    toolbar->locateButton()->click();
    // The simulated launcher records which files it was asked to reveal: one request, holding just
    // the path of the config file.
    ASSERT_EQ(sim().launcher().revealedFiles().size(), 1u);
    EXPECT_EQ(sim().launcher().revealedFiles()[0], QStringList{configPath()});
}

} // namespace
} // namespace tessavane::ui
