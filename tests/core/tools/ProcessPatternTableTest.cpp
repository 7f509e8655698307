/*
 * Checks the table that links helper processes to the applications they belong to, and the rules
 * for comparing a process name with it. The first test pins the size, the order and sample rows,
 * and later tests rely on those positions. The others cover whole-name matching, names too common
 * to identify an application, and names cut short by the kernel.
 */
#include "core/tools/cleaner/ProcessPatternTable.h"

#include <gtest/gtest.h>

namespace tessavane::tools {
namespace {

TEST(ProcessPatternTable, HoldsTheFortyApplicationsInOrder) {
    const auto& rows = processPatterns();
    // Stops the test on a wrong size, since the fixed indexes below would otherwise read past the
    // end.
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front().parentApp, QStringLiteral("Antigravity IDE"));
    EXPECT_EQ(rows[2].parentBundleID, QStringLiteral("com.google.android.studio"));
    EXPECT_EQ(rows[3].processNamePatterns, (QStringList{"idea", "kotlin-daemon", "gradle", "fsnotifier", "java"}));
    EXPECT_EQ(rows[14].pathPatterns, (QStringList{"Google Chrome", "Google/Chrome"}));
    EXPECT_EQ(rows[23].parentBundleID, QStringLiteral("com.todesktop.230313mzl4w4u92"));
    EXPECT_EQ(rows[34].processNamePatterns.front(), QStringLiteral("Teams"));
    EXPECT_EQ(rows.back().parentApp, QStringLiteral("Activity Monitor"));
    // Docker alone waits until its application has quit.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].cleanWhenWindowClosed, rows[i].parentApp != QStringLiteral("Docker")) << i + 1;
    // Index 30 is row 31 in the failure messages above, which count from 1.
    EXPECT_EQ(rows[30].parentApp, QStringLiteral("Docker"));
}

TEST(ProcessPatternTable, MatchesWholeNamesIgnoringCase) {
    // Index 14 is the row whose path patterns are pinned in the first test; inserting a row before
    // it breaks this test as well.
    const ProcessPattern& chrome = processPatterns()[14];
    EXPECT_TRUE(chrome.matchesName(QStringLiteral("Google Chrome Helper (GPU)")));
    EXPECT_TRUE(chrome.matchesName(QStringLiteral("google chrome helper (gpu)")));
    // Neither an extra character at the end nor a mere beginning of a pattern is a match when the
    // name is not marked as cut short.
    EXPECT_FALSE(chrome.matchesName(QStringLiteral("Google Chrome Helper (GPU)x")));
    EXPECT_FALSE(chrome.matchesName(QStringLiteral("Google Chr")));
    // A shared name belongs to every row that lists it.
    int fsnotifierRows = 0;
    for (const auto& row : processPatterns())
        fsnotifierRows += row.matchesName(QStringLiteral("fsnotifier")) ? 1 : 0;
    // Changes whenever fsnotifier is added to a row or removed from one.
    EXPECT_EQ(fsnotifierRows, 12);
}

TEST(ProcessPatternTable, KnowsTheAmbiguousNamesInAnyCapitals) {
    for (const char* name : {"java", "JAVA", "Java", "electron", "Electron", "crashpad_handler",
                             "chrome_crashpad_handler", "MSEDGE_CRASHPAD_HANDLER"})
        EXPECT_TRUE(isAmbiguousName(QString::fromLatin1(name))) << name;
    // Names that merely contain an ambiguous one, or are part of one, do not count, and neither
    // does the empty name.
    for (const char* name : {"javac", "", "Google Chrome", "electron-helper", "crashpad"})
        EXPECT_FALSE(isAmbiguousName(QString::fromLatin1(name))) << name;
    // The five are java, electron and the three crashpad handlers, whatever capitals are used
    // above.
    EXPECT_EQ(ambiguousNames().size(), 5);
    // Row 1 lists the capitalised form; it is the same ambiguous name.
    EXPECT_TRUE(processPatterns()[0].matchesName(QStringLiteral("electron")));
}

// The kernel keeps 15 bytes of a name: a name that may have been cut short stands for every longer one it begins.
TEST(ProcessPatternTable, ANameCutShortMatchesThePatternsItBegins) {
    // With cutShort set, the name has to be a beginning of the pattern, not the reverse: "Web
    // Content" does not match the shorter pattern "Web". An empty name would begin every pattern,
    // so it is refused. "Isolated Web Co" is exactly 15 characters, the longest name the kernel
    // keeps.
    const struct {
        const char* pattern;
        const char* name;
        bool cutShort;
        bool matches;
    } cases[] = {
        {"Isolated Web Content", "Isolated Web Co", true, true},
        {"Isolated Web Content", "isolated web co", true, true},
        {"Isolated Web Content", "Isolated Web Co", false, false},
        {"Privileged Content", "Privileged Cont", true, true},
        {"Privileged Content", "Privileged Cone", true, false},
        {"Web Content", "Web Content", true, true},
        {"Web", "Web Content", true, false},
        {"Web Content", "", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(processNameMatches(QString::fromLatin1(c.pattern), QString::fromLatin1(c.name), c.cutShort),
                  c.matches)
            << c.pattern << " / " << c.name << " / " << c.cutShort;
    EXPECT_TRUE(processPatterns()[14].matchesName(QStringLiteral("Google Chrome H"), true));
    // A crash handler's cut name is as ambiguous as its whole name.
    EXPECT_TRUE(isAmbiguousName(QStringLiteral("chrome_crashpad"), true));
    // The same 15 characters without the flag are a complete name, and no ambiguous name is
    // spelled that way.
    EXPECT_FALSE(isAmbiguousName(QStringLiteral("chrome_crashpad")));
}

} // namespace
} // namespace tessavane::tools
