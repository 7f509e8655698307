/*
 * Checks the actions that open applications, addresses, folders and files, and those that run a
 * shortcut, a script or a shell command. Each test sets up the simulated launcher, running
 * applications or processes, triggers an action by its identifier with fire(), and then compares
 * the recorded requests and the toasts. A program for which no answer was scripted fails to
 * launch, and several tests use this as their first failure case. Recorders keep growing during a
 * test, whereas toasts() returns only what came since the last read, so the order of triggers and
 * reads matters.
 */
#include "support/ActionTest.h"

#include <QDir>

namespace tessavane {
namespace {

using platform::ProcessRequest;
using platform::ProcessResult;
using Output = ProcessRequest::Output;

class OpenRunActionsTest : public test::ActionTest {
protected:
    // Returns a copy, so a request stays as it was when later triggers add more. At least one
    // request must have been made, because back() on an empty list is undefined.
    ProcessRequest lastRequest() { return sim().processes().requests().back(); }
};

TEST_F(OpenRunActionsTest, MissingInputMessages) {
    const std::pair<const char*, const char*> cases[] = {
        {"launchApp", "Error: No path provided"},
        {"openWebsite", "Error: Invalid URL"},
        {"runShortcut", "Error: No shortcut name provided"},
        {"openFolder", "Error: No folder path provided"},
        {"openFile", "Error: No folder path provided"},
        {"runAppleScript", "Error: No file path provided"},
        {"runTerminalCommand", "No command entered"},
        {"createZip", "Error: Folder path is required"},
        {"dateCountdown", "Error: Date is not valid"},
    };
    // An absent input and a null string must be answered alike, so each identifier is triggered
    // with both.
    for (auto [id, message] : cases)
        for (const ActionInput& input : {ActionInput{}, ActionInput{QString()}}) {
            fire(id, input);
            EXPECT_EQ(toasts(), std::vector<Toast>{failure(message)}) << id;
        }
    // Checked after all the cases: the input is refused before any process is asked for or any
    // address is opened.
    EXPECT_TRUE(sim().processes().requests().empty());
    EXPECT_TRUE(sim().launcher().openedUrls().empty());
}

TEST_F(OpenRunActionsTest, LaunchAppHidesTheFrontmostAppOrOpensIt) {
    const QString path = QStringLiteral("/usr/share/applications/org.editor.desktop");
    const platform::RunningApplication editor{QStringLiteral("org.editor"), path, "Editor", 7};
    // In front is the editor whose path is exactly the one the action is given below, which is
    // what makes the trigger hide it instead of opening it.
    sim().runningApplications().bringToFront(editor);
    fire("launchApp", path + '/');
    EXPECT_TRUE(sim().runningApplications().hidden().empty()) << "a final slash does not match";
    fire("launchApp", path);
    ASSERT_EQ(sim().runningApplications().hidden().size(), 1u);
    EXPECT_EQ(sim().runningApplications().hidden()[0], editor);
    sim().runningApplications().bringToFront(std::nullopt);
    fire("launchApp", path);
    // Three triggers but two openings: the path with the slash matched nothing, the exact path hid
    // the editor, and the last one came with no application in front.
    EXPECT_EQ(sim().launcher().openedApplications(), (QStringList{path + '/', path}));
    EXPECT_TRUE(toasts().empty());
}

// A program's path names the application whose process runs it, though the desktop knows it by its entry.
TEST_F(OpenRunActionsTest, LaunchAppWithAProgramPathHidesTheFrontmostAppThatRunsIt) {
    const platform::RunningApplication xterm{
        QStringLiteral("debian-xterm"), QStringLiteral("/usr/share/applications/debian-xterm.desktop"), "XTerm", 9};
    // Links process 9 to its executable. The application's own path is the desktop entry, so
    // comparing paths alone would miss it, and the match has to go through the process.
    sim().runningApplications().setProgram(9, QStringLiteral("/usr/bin/xterm"));
    sim().runningApplications().bringToFront(xterm);
    fire("launchApp", QStringLiteral("/usr/bin/xterm"));
    ASSERT_EQ(sim().runningApplications().hidden().size(), 1u);
    EXPECT_EQ(sim().runningApplications().hidden()[0], xterm);
    EXPECT_TRUE(sim().launcher().openedApplications().isEmpty());

    // Another program is opened, and so is this one when another application is in front.
    fire("launchApp", QStringLiteral("/usr/bin/uxterm"));
    // The editor has neither a path nor a known program here, so nothing links it to xterm and the
    // trigger must open xterm instead of hiding the editor.
    sim().runningApplications().bringToFront(
        platform::RunningApplication{QStringLiteral("org.editor"), std::nullopt, "Editor", 7});
    fire("launchApp", QStringLiteral("/usr/bin/xterm"));
    EXPECT_EQ(sim().launcher().openedApplications(), (QStringList{"/usr/bin/uxterm", "/usr/bin/xterm"}));
    // Still the single hiding from the first trigger.
    EXPECT_EQ(sim().runningApplications().hidden().size(), 1u);
}

// The application is every process the path names. In front, one trigger hides them all; otherwise each of them is
// shown again and one is brought forward, so that no process of it is left hidden by a trigger that missed it.
TEST_F(OpenRunActionsTest, LaunchAppHidesAndShowsEveryProcessOfTheProgram) {
    using platform::RunningApplication;
    const QString entry = QStringLiteral("/usr/share/applications/debian-xterm.desktop");
    const QString shellEntry = QStringLiteral("/usr/share/applications/sh-tool.desktop");
    // Two terminals known by the entry, one only by its window class; a shell's window and an editor.
    const RunningApplication first{QStringLiteral("debian-xterm"), entry, "XTerm", 9};
    const RunningApplication second{QStringLiteral("debian-xterm"), entry, "XTerm", 10};
    // This one has no entry path and a different identifier. It can be reached from the entry only
    // by way of the program, /usr/bin/xterm, that the entry and process 11 have in common.
    const RunningApplication byClass{QStringLiteral("XTerm"), std::nullopt, "XTerm", 11};
    const RunningApplication shell{QStringLiteral("Shell"), std::nullopt, "Shell", 12};
    const RunningApplication editor{QStringLiteral("org.editor"), std::nullopt, "Editor", 7};
    auto& running = sim().runningApplications();
    // This order is the desktop's order that the expected lists below rely on. The editor comes
    // first to show that applications which do not match are passed over.
    running.setRunningApplications({editor, first, second, byClass, shell});
    for (const qint64 pid : {9, 10, 11})
        running.setProgram(pid, QStringLiteral("/usr/bin/xterm"));
    // The shell's process does run the program that the sh-tool entry names. Matching on that
    // alone would hide a window that has nothing to do with the entry.
    running.setProgram(12, QStringLiteral("/bin/sh"));
    sim().launcher().installApplication(
        platform::InstalledApplication{"debian-xterm", entry, "XTerm", "", QStringLiteral("/usr/bin/xterm")});
    // The final flag is given for the shell entry alone, the one whose program must not be used to
    // find processes.
    sim().launcher().installApplication(
        platform::InstalledApplication{"sh-tool", shellEntry, "Tool", "", QStringLiteral("/bin/sh"), true});

    // With second in front, hiding gives second, first, byClass, while showing gives first,
    // second, byClass. The front application takes the lead only when hiding.
    const struct {
        const char* name;
        QString input;
        RunningApplication front;
        // The front one first, then the others in the desktop's order.
        std::vector<RunningApplication> hidden;
        std::vector<RunningApplication> shown;
    } cases[] = {
        {"the program's path", "/usr/bin/xterm", second, {second, first, byClass}, {first, second, byClass}},
        {"its entry, which runs the program", entry, byClass, {byClass, first, second}, {first, second, byClass}},
        // A program that only starts others names no process: the entry opens.
        {"an entry whose program is a shell", shellEntry, shell, {}, {}},
    };
    for (const auto& item : cases) {
        // The recorders hold the entries of the earlier cases as well, so each check looks only at
        // what was added after the given count.
        const auto after = [](const auto& list, std::size_t from) {
            return std::vector<RunningApplication>(list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
        };
        const std::size_t hiddenBefore = running.hidden().size();
        const qsizetype openedBefore = sim().launcher().openedApplications().size();
        running.bringToFront(item.front);
        fire("launchApp", item.input);
        EXPECT_EQ(after(running.hidden(), hiddenBefore), item.hidden) << item.name;
        // A trigger either hides or opens. Where something was hidden the number of openings stays
        // the same, and where nothing matched it grows by one.
        EXPECT_EQ(sim().launcher().openedApplications().size(), openedBefore + (item.hidden.empty() ? 1 : 0))
            << item.name;

        // With another application in front, every one of them is shown, then the path is opened, which brings
        // one forward.
        const std::size_t shownBefore = running.unhidden().size();
        // The same input again, now with the editor in front, takes the other branch.
        running.bringToFront(editor);
        fire("launchApp", item.input);
        EXPECT_EQ(after(running.unhidden(), shownBefore), item.shown) << item.name;
        // What is opened is the input as given, so an entry is opened as an entry and not as the
        // program found through it.
        EXPECT_EQ(sim().launcher().openedApplications().back(), item.input) << item.name;
    }
    EXPECT_TRUE(toasts().empty());
}

// The window manager may leave the application this program hid as the active one (none other to activate): it is in
// front of nothing, and the next trigger shows it instead of hiding it again.
TEST_F(OpenRunActionsTest, LaunchAppShowsTheActiveApplicationItHid) {
    platform::RunningApplication terminal{QStringLiteral("XTerm"), std::nullopt, "XTerm", 9};
    // Set before the application is handed over, so both the running list and the front
    // application hold it as hidden.
    terminal.hidden = true;
    auto& running = sim().runningApplications();
    running.setRunningApplications({terminal});
    running.setProgram(9, QStringLiteral("/usr/bin/xterm"));
    running.bringToFront(terminal);
    fire("launchApp", QStringLiteral("/usr/bin/xterm"));
    // Being active is not enough to be hidden: the hidden state is looked at as well. Otherwise
    // every further trigger would hide the application again and it could not be brought back this
    // way.
    EXPECT_TRUE(running.hidden().empty());
    EXPECT_EQ(running.unhidden(), std::vector{terminal});
    ASSERT_FALSE(sim().launcher().openedApplications().empty());
    EXPECT_EQ(sim().launcher().openedApplications().back(), QStringLiteral("/usr/bin/xterm"));
}

TEST_F(OpenRunActionsTest, OpeningHandsTheInputOverUnchanged) {
    // An address without a scheme is accepted and passed on as it is, with no scheme added in
    // front.
    fire("openWebsite", QStringLiteral("example.org"));
    fire("openWebsite", QStringLiteral("obsidian://open?vault=notes"));
    ASSERT_EQ(sim().launcher().openedUrls().size(), 2u);
    EXPECT_EQ(sim().launcher().openedUrls()[0].toString(), "example.org");
    EXPECT_EQ(sim().launcher().openedUrls()[1].scheme(), "obsidian");
    // Refused with the same message as a missing input, and it must not reach the launcher.
    fire("openWebsite", QStringLiteral("not a url"));
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Error: Invalid URL")});
    fire("openFolder", QStringLiteral("/srv/projects"));
    fire("openFile", QStringLiteral("/srv/missing.txt"));
    EXPECT_EQ(sim().launcher().openedFiles(), (QStringList{"/srv/projects", "/srv/missing.txt"}));
    EXPECT_TRUE(toasts().empty()) << "nothing is reported even when nothing opens";
}

TEST_F(OpenRunActionsTest, RunShortcut) {
    // No answer is scripted yet, so the launch itself fails. The request is recorded all the same
    // and can be examined below.
    fire("runShortcut", QStringLiteral("Morning"));
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Error: Failed to Launch Shortcut Process")});
    const ProcessRequest request = lastRequest();
    EXPECT_EQ(request.program, "/usr/bin/shortcuts");
    EXPECT_EQ(request.arguments, (QStringList{"run", "Morning"}));
    EXPECT_EQ(request.output, Output::errorOnly);

    struct Case {
        QByteArray error;
        int status;
        std::vector<Toast> toasts;
    };
    // A non-zero status is not reported by itself: status 1 with nothing on the error output shows
    // no toast. The word ERROR is found in capitals, too. Error output that is not valid UTF-8
    // stays silent here even though it contains the word.
    const Case cases[] = {
        {"Shortcut not found. ERROR 3", 1, {failure("Error: Failed to Run Shortcut")}},
        {"", 1, {}},
        {"all fine", 0, {}},
        {"\xff\xfe error", 0, {}},
    };
    for (const Case& c : cases) {
        sim().processes().script("/usr/bin/shortcuts", c.status, "ignored output", c.error);
        fire("runShortcut", QStringLiteral("Morning"));
        EXPECT_EQ(toasts(), c.toasts) << c.error.toStdString();
    }
}

TEST_F(OpenRunActionsTest, RunAppleScriptRunsOnlyAScriptFile) {
    // osascript would take a leading -e as an option and run the text after it as a script, so
    // input of this kind must not reach it. A relative path is refused too.
    for (const char* notAFile : {"-e", "-e display dialog \"hi\"", "relative/script.scpt"}) {
        fire("runAppleScript", QString::fromUtf8(notAFile));
        EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to run AppleScript")}) << notAFile;
    }
    // A refused input and a failed launch show the same message, so only the empty request list
    // proves that nothing was started.
    EXPECT_TRUE(sim().processes().requests().empty());

    fire("runAppleScript", QStringLiteral("/home/me/backup.scpt"));
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to run AppleScript")});
    EXPECT_EQ(lastRequest().program, "/usr/bin/osascript");
    EXPECT_EQ(lastRequest().arguments, QStringList{"/home/me/backup.scpt"});
    // Error output made up of white space counts as none.
    sim().processes().script("/usr/bin/osascript", 0, "output", " \n ");
    fire("runAppleScript", QStringLiteral("/home/me/backup.scpt"));
    EXPECT_TRUE(toasts().empty());
    // The status is 0, yet the script is reported as failed: text on the error output is enough.
    sim().processes().script("/usr/bin/osascript", 0, {}, "execution error: oops (-2700)");
    fire("runAppleScript", QStringLiteral("/home/me/backup.scpt"));
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("AppleScript Error")});
}

TEST_F(OpenRunActionsTest, RunTerminalCommand) {
    // When the shell cannot be started, the toast shows the system's own message rather than a
    // fixed one.
    sim().processes().failLaunch("/bin/zsh", "The file \u201czsh\u201d doesn\u2019t exist.");
    fire("runTerminalCommand", QStringLiteral("ls -la"));
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("The file \u201czsh\u201d doesn\u2019t exist.")});
    // The command stays one argument after -c, which leaves splitting and quoting to the shell.
    EXPECT_EQ(lastRequest().arguments, (QStringList{"-c", "ls -la"}));
    EXPECT_EQ(lastRequest().output, Output::merged);

    struct Case {
        int status;
        QByteArray output;
        QByteArray error;
        std::vector<Toast> toasts;
    };
    // Here the status decides: with 0 even a warning is dropped. On failure the output and then
    // the error output are joined and trimmed at both ends, so "partial\n" and "then failed\n"
    // become two lines without a final break. If nothing remains, a general message stands in.
    // Bytes that are not UTF-8 become one replacement character each, so the failure is still
    // shown.
    const Case cases[] = {
        {0, "listing\n", "warning\n", {}},
        {1, "", "  zsh: command not found: nope\n", {failure("zsh: command not found: nope")}},
        {2, "partial\n", "then failed\n", {failure("partial\nthen failed")}},
        {1, "", "", {failure("Action Failed")}},
        {1, "\xff\xfe", "", {failure("\uFFFD\uFFFD")}},
    };
    for (const Case& c : cases) {
        sim().processes().script("/bin/zsh", c.status, c.output, c.error);
        fire("runTerminalCommand", QStringLiteral("whatever"));
        EXPECT_EQ(toasts(), c.toasts) << c.status << " " << c.error.toStdString();
    }
}

} // namespace
} // namespace tessavane
