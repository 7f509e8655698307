/*
 * Checks the title a user reads for the action at a position. assignmentTitle takes the position's
 * actionID and input and, for an application to launch, may ask a lookup for the name the desktop
 * uses. Without an answer it derives a name from the path. The last test covers the helper that
 * removes characters from the start of a text.
 */
#include "core/engine/AssignmentTitles.h"
#include "support/Builders.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using C = CornerPosition::Corner;

class AssignmentTitlesTest : public test::SimTest {};

// Uses a fresh set each time, so no case sees the assignment of another.
QString titleOf(const QString& actionID, const std::optional<QString>& input, C position = C::topLeft) {
    ActionSet set = test::makeSet("s");
    set.assignment(position) = {actionID, input};
    return assignmentTitle(position, set);
}

// Action ids are matched with letter case, so "LaunchApp" is unknown and is titled like an empty
// id. A null input gives the same general title as an absent one.
TEST_F(AssignmentTitlesTest, TitleRules) {
    struct Case {
        const char* id;
        std::optional<QString> input;
        const char* title;
    };
    // Application and shortcut names have each word capitalized and the rest lowered, so "morning
    // ROUTINE" becomes "Morning Routine". Files and folders only have their first letter raised:
    // "iCloud Drive" becomes "ICloud Drive", and ß becomes SS. Web addresses show the host, other
    // schemes the last part of the path or else the scheme. A command shows its first word without
    // the folder.
    const Case cases[] = {
        {"", std::nullopt, "Add Action"},
        {"LaunchApp", QStringLiteral("/Applications/Safari.app"), "Add Action"},
        {"doNothing", std::nullopt, "Do Nothing"},
        {"launchApp", QStringLiteral("/Applications/Safari.app"), "Launch Safari"},
        {"launchApp", QStringLiteral("/Applications/visual studio code.app"), "Launch Visual Studio Code"},
        {"launchApp", QStringLiteral("/usr/share/applications/VISUAL STUDIO CODE.desktop/"),
         "Launch Visual Studio Code"},
        {"launchApp", std::nullopt, "Launch Application"},
        {"launchApp", QString(), "Launch Application"},
        {"openWebsite", QStringLiteral("https://www.example.org/path?q=1"), "www.example.org"},
        {"openWebsite", QStringLiteral("http://example.org"), "example.org"},
        {"openWebsite", QStringLiteral("https:relative"), "https:relative"},
        {"openWebsite", QStringLiteral("not a url"), "Open a Website"},
        {"openWebsite", QString(), "Open a Website"},
        {"openWebsite", QStringLiteral("example.org"), "example.org"},
        {"openWebsite", QStringLiteral("raycast://extensions/raycast/clipboard-history/clipboard-history"),
         "clipboard-history"},
        {"openWebsite", QStringLiteral("alfred://runtrigger/com.example.flow/open"), "open"},
        {"openWebsite", QStringLiteral("raycast://confetti"), "Raycast"},
        {"openWebsite", QStringLiteral("obsidian://open?vault=notes"), "Obsidian"},
        {"runShortcut", QStringLiteral("morning ROUTINE"), "Morning Routine"},
        {"runShortcut", QStringLiteral("tabs\tand\nlines"), "Tabs\tAnd\nLines"},
        {"simulateHotkey", QStringLiteral("tempHotkey"), "Temphotkey"},
        {"openFolder", QStringLiteral("/Users/me/projects"), "Open Projects Folder"},
        {"openFolder", QStringLiteral("/Users/me/projects/"), "Open Projects Folder"},
        {"openFolder", QStringLiteral("/Users/me/iCloud Drive"), "Open ICloud Drive Folder"},
        {"openFolder", QStringLiteral("/srv/ßtraße"), "Open SStraße Folder"},
        {"openFile", QStringLiteral("/tmp/notes.txt"), "Open Notes.txt"},
        {"runAppleScript", QStringLiteral("/Users/me/backup.scpt"), "Open Backup.scpt"},
        {"runTerminalCommand", QStringLiteral("\n   /usr/local/bin/tool --flag"), "tool"},
        {"runTerminalCommand", QStringLiteral("ls -la"), "ls"},
        {"runTerminalCommand", QStringLiteral(" \n\t "), "Run Terminal Command"},
        {"dateCountdown", QStringLiteral("2026-12-31"), "Countdown to 2026-12-31"},
        {"dateCountdown", QStringLiteral(" soon "), "Countdown to  soon "},
        {"setVolume", QStringLiteral("50"), "Set Volume"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titleOf(c.id, c.input), c.title) << c.id << " " << c.input.value_or("<absent>").toStdString();
}

TEST_F(AssignmentTitlesTest, AnApplicationToLaunchIsNamedAsTheDesktopNamesIt) {
    ActionSet set = test::makeSet("s");
    set.assignment(C::topLeft) = {QStringLiteral("launchApp"), QStringLiteral("/apps/org.gnome.Nautilus.desktop")};
    // Knows a single application. std::nullopt means the name is not known and leaves the title to
    // be made from the path.
    const ApplicationNames names = [](const QString& path) {
        return path.endsWith("Nautilus.desktop") ? std::optional<QString>("Files") : std::nullopt;
    };
    // The lookup's answer replaces the name from the file entirely.
    EXPECT_EQ(assignmentTitle(C::topLeft, set, names), "Launch Files");
    // The simulated desktop, like a desktop that does not know the path, leaves the file's name.
    EXPECT_EQ(assignmentTitle(C::topLeft, set, applicationNamesOf(sim().launcher())), "Launch Org.gnome.nautilus");
    set.assignment(C::topLeft).input = QStringLiteral("/usr/bin/xterm");
    // The lookup was passed but does not know this path, so the file's name is used, capitalized.
    EXPECT_EQ(assignmentTitle(C::topLeft, set, names), "Launch Xterm");
}

TEST_F(AssignmentTitlesTest, EveryPositionIsTitled) {
    for (auto position : CornerPosition::allPositions)
        EXPECT_EQ(titleOf("lockScreen", std::nullopt, position), "Lock Screen");
}

TEST_F(AssignmentTitlesTest, DropFirstCharactersCountsWhatUsersSee) {
    // The letter and its combining accent are two UTF-16 units but one visible character, so they
    // go together.
    EXPECT_EQ(dropFirstCharacters(QStringLiteral("e\u0301"), 1), "");
    EXPECT_EQ(dropFirstCharacters(QStringLiteral("e\u0301x"), 1), "x");
    // A count beyond the length empties the text and is not an error.
    EXPECT_EQ(dropFirstCharacters(QStringLiteral("ab"), 5), "");
    EXPECT_EQ(dropFirstCharacters(QStringLiteral("ab"), 0), "ab");
    // The thumb and its skin tone take four UTF-16 units, two surrogate pairs, yet count as one
    // character. Cutting by units would leave broken halves.
    EXPECT_EQ(dropFirstCharacters(QStringLiteral("👍🏽ok"), 1), "ok");
}

} // namespace
} // namespace tessavane
