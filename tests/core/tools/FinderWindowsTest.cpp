/*
 * Checks the three ways of closing Finder windows: pressing close buttons through accessibility, a
 * script that closes windows by title, and a script that closes the front window. The fixture
 * keeps a simulated Finder whose windows exist both in the window list and as accessibility
 * elements, and the tests read back which presses and scripts were requested. Scripts go to the
 * osascript tool first, and a failed run is followed by the same script in process.
 */
#include "core/tools/switcher/FinderWindows.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

namespace tessavane::tools {
namespace {

using platform::ProcessRequest;

const QString kFinderTestOsascript = QStringLiteral("/usr/bin/osascript");
// Compared as a whole string, so a change of spacing in the script breaks the tests. The try block
// swallows the error AppleScript raises when there is no window 1, so the script still ends
// normally.
const QString kFrontWindowScript = QStringLiteral("tell application \"Finder\"\n"
                                                  "    try\n"
                                                  "        close Finder window 1\n"
                                                  "    end try\n"
                                                  "end tell");

class FinderWindowsTest : public ::testing::Test {
protected:
    // Starts each test with Finder running as pid 300 and the tool set to exit with 0. The windows
    // added below use the same pid, which is what ties them to this application.
    FinderWindowsTest() {
        platform::RunningApplication finder;
        finder.processIdentifier = 300;
        finder.bundleIdentifier = kFinderBundleIdentifier;
        finder.localizedName = QStringLiteral("Finder");
        m_sim.runningApplications().setRunningApplications({finder});
        m_sim.processes().script(kFinderTestOsascript, 0);
    }
    void addWindow(qint64 number, const QString& title, QSizeF size = {400, 300}, std::optional<double> alpha = {},
                   bool closeButton = true) {
        platform::WindowInfo window;
        window.number = number;
        window.ownerPid = 300;
        window.ownerName = QStringLiteral("Finder");
        window.title = title;
        window.alpha = alpha;
        window.bounds = QRectF(QPointF(0, 0), size);
        m_sim.windows().addWindow(window);
        // The element carries the same number as the window, so a listed window can be matched to
        // its close button.
        m_sim.accessibilityWindows().addElement(300, {.windowNumber = number, .closeButton = closeButton});
    }
    FinderWindowServices services() {
        return {m_sim.runningApplications(), m_sim.windows(), m_sim.accessibilityWindows(), m_sim.processes()};
    }
    // The scripts run by the tool, in order.
    QStringList toolScripts() {
        QStringList scripts;
        for (const ProcessRequest& request : m_sim.processes().requests()) {
            EXPECT_EQ(request.program, kFinderTestOsascript);
            EXPECT_EQ(request.output, ProcessRequest::Output::errorOnly) << "every pipe opened is read";
            // The script is the second argument. value(1) yields an empty string when it is
            // absent, so a malformed request shows up as a failed comparison instead of an
            // out-of-range access.
            scripts.append(request.arguments.value(1));
        }
        return scripts;
    }
    void close() {
        closeFinderWindows(services());
        // The queue is run dry so that what follows the end of a tool run, such as the in-process
        // script, has happened before the test looks.
        m_sim.mainQueue().runUntilIdle();
    }

    sim::SimPlatform m_sim;
};

TEST_F(FinderWindowsTest, LiteralsEscapeBackslashesFirstThenQuotes) {
    // The text a"b\c becomes "a\"b\\c". With quotes escaped first, the backslash put before the
    // quote would itself be doubled, and the quote would end the literal early.
    EXPECT_EQ(platform::appleScriptStringLiterals({QStringLiteral("a\"b\\c"), QStringLiteral("plain")}),
              QStringList({QStringLiteral("\"a\\\"b\\\\c\""), QStringLiteral("\"plain\"")}));
}

TEST_F(FinderWindowsTest, TrustedCloseButtonsCloseEveryWindowWithoutAScript) {
    // Both switches are needed for this path: permission to use accessibility, and the ability to
    // match an element to its window number.
    m_sim.accessibilityWindows().setTrusted(true);
    m_sim.accessibilityWindows().setCanResolveWindowNumbers(true);
    addWindow(1, QStringLiteral("Documents"));
    addWindow(2, QStringLiteral("Downloads"));
    // Too narrow to count as a user's window at a width of 40, so its button is not pressed even
    // though it has one.
    addWindow(3, QStringLiteral("Tiny"), {40, 300});
    close();
    EXPECT_EQ(m_sim.accessibilityWindows().requests(), QStringList({"pressClose 1", "pressClose 2"}));
    EXPECT_TRUE(toolScripts().isEmpty());
}

TEST_F(FinderWindowsTest, UntrustedTheWindowsAreClosedByTheirDistinctTitles) {
    addWindow(1, QStringLiteral("Documents"));
    addWindow(2, QStringLiteral("Downloads"));
    // Shares its title with window 1. One list entry covers both, because the script closes every
    // window of that name.
    addWindow(3, QStringLiteral("Documents"));
    addWindow(4, QStringLiteral("Faded"), {400, 300}, 0.005);
    close();
    EXPECT_TRUE(m_sim.accessibilityWindows().requests().isEmpty());
    const QStringList scripts = toolScripts();
    ASSERT_EQ(scripts.size(), 1);
    const QString& script = scripts[0];
    EXPECT_TRUE(script.startsWith("tell application \"Finder\"\n    repeat with winTitle in {"));
    EXPECT_TRUE(script.endsWith("}\n        try\n            close (every Finder window whose name is winTitle)\n"
                                "        end try\n    end repeat\nend tell"));
    // The titles are counted instead of comparing the whole script, so their order in the list is
    // left open.
    EXPECT_EQ(script.count("\"Documents\""), 1);
    EXPECT_EQ(script.count("\"Downloads\""), 1);
    EXPECT_FALSE(script.contains("Faded"));
}

TEST_F(FinderWindowsTest, TheFrontWindowScriptCoversUntitledOrMissingWindows) {
    // First case: Finder runs without any window.
    close();
    addWindow(1, QStringLiteral("Pressed"));
    // Second case: this window has neither a title nor a close button, so it can be reached
    // neither by name nor by a press, and the front-window script is used although window 1 could
    // be pressed.
    addWindow(2, QString(), {400, 300}, std::nullopt, false);
    m_sim.accessibilityWindows().setTrusted(true);
    m_sim.accessibilityWindows().setCanResolveWindowNumbers(true);
    close();
    // Third case: Finder is not in the list of running applications, and the script is still sent.
    m_sim.runningApplications().setRunningApplications({});
    close();
    EXPECT_EQ(toolScripts(), QStringList({kFrontWindowScript, kFrontWindowScript, kFrontWindowScript}));
}

TEST_F(FinderWindowsTest, AFailedToolRunIsFollowedByTheSameScriptInProcess) {
    m_sim.processes().script(kFinderTestOsascript, 1);
    close();
    EXPECT_EQ(m_sim.runningApplications().appleScriptsRun(), QStringList{kFrontWindowScript});
    // A tool that cannot be started is treated like one that exits with 1: the in-process count
    // grows from one to two.
    m_sim.processes().failLaunch(kFinderTestOsascript, QStringLiteral("missing"));
    close();
    EXPECT_EQ(m_sim.runningApplications().appleScriptsRun().size(), 2);
}

} // namespace
} // namespace tessavane::tools
