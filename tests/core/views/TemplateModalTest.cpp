/*
 * Opens template sheets over simulated services and checks what each input type shows, what
 * assigning writes and what the pasteboard and file panels bring back. A sheet holds one input
 * text, which a paste or a panel answer replaces as a whole, until assign() puts it into the
 * action set and the configuration file. The sheet reports its end through a callback that the
 * fixture counts in updates. Pasteboard results and notices are checked after settle() or wait(),
 * while a panel's answer takes effect within answer() itself.
 */
#include "core/views/TemplateModal.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "support/ActionTest.h"
#include "support/SimSheetServices.h"

namespace tessavane {
namespace {

using C = CornerPosition::Corner;
using platform::OpenPanelContent;
using platform::OpenPanelRequest;

class TemplateModalTest : public test::ActionTest {
protected:
    // The store writes its first configuration file when it is made.
    TemplateModalTest() { ActionSetManager::shared(); }

    // Makes a sheet as it stands when first shown: prefillInput() is a separate step after
    // construction, so it is run here. The id must name a known action, because the result of
    // find() is dereferenced unchecked. The callback captures the fixture, so a sheet must not
    // outlive it.
    std::unique_ptr<TemplateModal> open(const char* id, C corner = C::topLeft) {
        const SheetServices services = test::simSheetServices(sim());
        auto sheet = std::make_unique<TemplateModal>(services, *CornerAction::find(QString::fromUtf8(id)), QString(),
                                                     corner, QStringLiteral("global"), [this] { ++updates; });
        sheet->prefillInput();
        return sheet;
    }
    // Reads the first set, which is where the sheets opened for "global" write. It returns a copy,
    // so a value taken before assign() can be compared with the state afterwards.
    ActionAssignment assigned(C corner) { return ActionSetManager::shared().actionSets.get().at(0).assignment(corner); }
    QString home() { return sim().files().homeFolder(); }
    std::optional<platform::PropertyValue> lastChosen() { return sim().userDefaults().value("lastChosenPath"); }

    int updates = 0;
};

TEST_F(TemplateModalTest, EachInputTypeHasItsTitlePrefillAndControl) {
    struct Row {
        const char* id;
        QString title;
        QString prefill;
        TemplateModal::Accessory accessory;
        QString symbol;
    };
    using A = TemplateModal::Accessory;
    const Row rows[] = {
        {"openWebsite", "Enter Website URL", "https://", A::pasteButton, "clipboard"},
        {"launchApp", "Enter Application Path", "Applications/", A::applicationButton, "folder"},
        {"openFolder", "Enter Folder Path", home() + "/", A::folderButton, "folder"},
        {"openFile", "Enter File Path", home() + "/", A::fileButton, "doc"},
        {"runAppleScript", "Enter AppleScript Path", home() + "/", A::appleScriptButton, "doc"},
        {"runTerminalCommand", "Enter Input", "", A::pasteButton, "clipboard"},
        {"simulateHotkey", "Record Hotkey", "", A::shortcutRecorder, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto sheet = open(row.id);
        EXPECT_EQ(sheet->title(), row.title);
        EXPECT_EQ(sheet->templateInput(), row.prefill);
        EXPECT_EQ(sheet->accessory(), row.accessory);
        EXPECT_EQ(sheet->accessorySymbol(), row.symbol);
        EXPECT_EQ(sheet->placeholder(),
                  row.accessory == A::shortcutRecorder ? "Hotkey Name..." : "Enter Action Input...");
        // An application is named by its desktop entry or by its program; the hint says both work.
        EXPECT_EQ(sheet->hint().contains(".desktop") && sheet->hint().contains("/usr/bin/"),
                  row.accessory == A::applicationButton)
            << sheet->hint().toStdString();
        // A second showing keeps what is there.
        sheet->setTemplateInput(QStringLiteral("kept"));
        // The sheet was already prefilled in open(), so this second call must leave text that is
        // no longer empty alone.
        sheet->prefillInput();
        EXPECT_EQ(sheet->templateInput(), "kept");
    }
}

TEST_F(TemplateModalTest, AssignIsOffOnlyForSpacesAndTabs) {
    auto sheet = open("runTerminalCommand");
    // Empty input counts as blank, and so do the no-break space U+00A0 and the em space U+2003
    // mixed with a tab. Line breaks do not: a lone "\n" or "\r" can be assigned.
    for (const char* blank : {"", " \t ", "\u00a0", "\u2003\t"}) {
        sheet->setTemplateInput(QString::fromUtf8(blank));
        EXPECT_FALSE(sheet->canAssign()) << blank;
    }
    for (const char* text : {"\n", " x ", "\r"}) {
        sheet->setTemplateInput(QString::fromUtf8(text));
        EXPECT_TRUE(sheet->canAssign()) << text;
    }
}

TEST_F(TemplateModalTest, AssignStoresTheInputWholeAndSaves) {
    auto sheet = open("runTerminalCommand", C::right);
    sheet->setTemplateInput(QStringLiteral("  ls -la  "));
    sheet->assign();
    // The spaces at both ends survive; blanks matter for canAssign() but are not trimmed from what
    // is stored.
    EXPECT_EQ(assigned(C::right), (ActionAssignment{"runTerminalCommand", QStringLiteral("  ls -la  ")}));
    // The file is read without settling first, so the save must be done by the time assign()
    // returns.
    EXPECT_TRUE(readFile(configPath()).contains("  ls -la  "));
    EXPECT_EQ(updates, 1);

    auto website = open("openWebsite", C::top);
    // The untouched prefill is not blank, so it is stored as it stands.
    website->assign();
    EXPECT_EQ(assigned(C::top), (ActionAssignment{"openWebsite", QStringLiteral("https://")}));
}

TEST_F(TemplateModalTest, ATakenCornerAtAssignShowsANoticeAndEndsWithoutWriting) {
    // Marks the bottom right corner as used by the desktop. The shared manager is refreshed after
    // the value is set and before the sheet assigns, so that it knows of the change.
    sim().preferenceDomains().setValue("com.apple.dock", "wvous-br-corner", 4);
    SystemHotCornersManager::shared().refresh();
    const QByteArray before = readFile(configPath());
    const ActionAssignment untouched = assigned(C::bottomRight);
    auto sheet = open("openWebsite", C::bottomRight);
    sheet->assign();
    settle();
    EXPECT_EQ(toasts(), std::vector{failure("This corner is already taken by the desktop")});
    // The callback runs even though the assignment was turned down, so a count of 1 means the
    // sheet ended, not that something was stored.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(assigned(C::bottomRight), untouched);
    EXPECT_EQ(readFile(configPath()), before);

    // cancel() runs the same callback, and a sheet that has already reported once reports again: 1
    // becomes 2.
    sheet->cancel();
    EXPECT_EQ(updates, 2);
}

TEST_F(TemplateModalTest, PasteReplacesTheInputWholeAndNothingLeavesIt) {
    auto sheet = open("openWebsite");
    int shown = 0;
    // Set after open() has prefilled the sheet, so the prefill is not counted. The first press
    // finds nothing to paste and changes nothing, which leaves one change from the second.
    sheet->setInputChanged([&] { ++shown; });
    sheet->pressAccessory();
    settle();
    EXPECT_EQ(sheet->templateInput(), "https://");
    sim().pasteboard().setString(QStringLiteral("  https://example.com\n"));
    sheet->pressAccessory();
    settle();
    EXPECT_EQ(sheet->templateInput(), "  https://example.com\n");
    EXPECT_EQ(shown, 1);
}

TEST_F(TemplateModalTest, APasteThatFailsIsANoticeAndAnAnswerAfterTheSheetIsGoneIsDropped) {
    auto sheet = open("runTerminalCommand");
    sheet->setTemplateInput(QStringLiteral("typed"));
    sim().pasteboard().setString(QStringLiteral("copied"));
    // The pasteboard does hold text, so the unchanged input comes from the failed read and not
    // from an empty pasteboard.
    sim().pasteboard().failReads(platform::PasteboardText::Outcome::timedOut);
    sheet->pressAccessory();
    settle();
    EXPECT_EQ(sheet->templateInput(), "typed");
    EXPECT_EQ(toasts(), std::vector{failure("Error: Could not read the clipboard")});

    // A slow owner: the sheet closes before the text comes.
    sim().pasteboard().failReads(std::nullopt);
    // With this delay settle() returns before the text arrives, and wait(2) is what reaches it.
    // The sheet is destroyed in between, while its read is still pending.
    sim().pasteboard().setReadDelay(2);
    sheet->pressAccessory();
    settle();
    EXPECT_EQ(sheet->templateInput(), "typed") << "not yet";
    sheet.reset();
    wait(2);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(updates, 0);
}

TEST_F(TemplateModalTest, PanelsStartWhereTheyShouldAndOnlyFileAndFolderPanelsRememberTheChoice) {
    auto& panels = sim().openPanels();
    auto app = open("launchApp");
    app->pressAccessory();
    // An application request has no start location, unlike the file and folder ones, which fall
    // back to the home folder while no path is remembered.
    EXPECT_EQ(panels.requests().back(), (OpenPanelRequest{true, false, OpenPanelContent::applications, std::nullopt,
                                                          "Select Application", "Select"}));
    panels.answer(QStringLiteral("/usr/share/applications/tessa.desktop"));
    EXPECT_EQ(app->templateInput(), "/usr/share/applications/tessa.desktop");
    EXPECT_FALSE(lastChosen()) << "the application panel leaves it alone";

    auto folder = open("openFolder");
    folder->pressAccessory();
    EXPECT_EQ(panels.requests().back(),
              (OpenPanelRequest{false, true, OpenPanelContent::any, home(), "Select Folder", "Select"}));
    // A cancelled panel keeps the prefill and remembers nothing: the file panel opened next still
    // starts at home.
    panels.answer(std::nullopt);
    EXPECT_EQ(folder->templateInput(), home() + "/") << "cancelled";

    auto file = open("openFile");
    file->pressAccessory();
    EXPECT_EQ(panels.requests().back(),
              (OpenPanelRequest{true, false, OpenPanelContent::any, home(), "Select File", "Select"}));
    panels.answer(QStringLiteral("/data/notes.txt"));
    EXPECT_EQ(file->templateInput(), "/data/notes.txt");
    EXPECT_EQ(lastChosen(), platform::PropertyValue("/data/notes.txt"));

    // The stored path of a file is handed on as it is; the panel starts in its folder.
    auto script = open("runAppleScript");
    script->pressAccessory();
    EXPECT_EQ(panels.requests().back(),
              (OpenPanelRequest{true, false, OpenPanelContent::appleScripts, QStringLiteral("/data/notes.txt"),
                                "Select AppleScript", "Select"}));
    // The remembered path is shared between sheets, so a folder panel is also handed the path of
    // the file chosen earlier.
    auto again = open("openFolder");
    again->pressAccessory();
    EXPECT_EQ(panels.requests().back().startLocation, "/data/notes.txt");
    // Even with a path remembered by now, the application panel gets no start location: it neither
    // writes the shared path nor reads it.
    app->pressAccessory();
    EXPECT_EQ(panels.requests().back().startLocation, std::nullopt);

    // An answer that comes after the sheet is gone changes nothing.
    script.reset();
    panels.answer(QStringLiteral("/data/late.scpt"));
    EXPECT_EQ(lastChosen(), platform::PropertyValue("/data/notes.txt"));
}

} // namespace
} // namespace tessavane
