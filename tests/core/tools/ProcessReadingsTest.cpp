/*
 * Checks the readings from which the cleaner judges whether a process still belongs to something
 * in use: who owns windows, which ancestors a process has, whether an application is installed,
 * and what evidence exists for an ambiguous name. The readings come from the simulated windows,
 * desktops, process table and launcher, or from a process tree built by hand. Several tests
 * separate an unknown answer from an empty one, which callers must not confuse.
 */
#include "core/tools/cleaner/ProcessReadings.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

namespace tessavane::tools {
namespace {

using platform::DesktopSpace;
using platform::DisplayDesktops;
using platform::WindowInfo;

// Builds a tree entry whose parent link is what the ancestor walks follow; the other values are
// filled in from the pid.
platform::ProcessEntry readingsEntry(qint64 pid, qint64 parent) {
    return platform::ProcessEntry{{pid, quint64(1000 + pid), 1000}, QStringLiteral("p%1").arg(pid), parent, false};
}

class ProcessReadingsTest : public ::testing::Test {
protected:
    sim::SimPlatform m_sim;
};

TEST_F(ProcessReadingsTest, WindowOwnersAreTheOwnersOfEveryUserWindowShownOrNot) {
    // Desktops have to exist, or the owners would be reported as unknown whatever windows are
    // listed.
    m_sim.desktops().setDesktopCount(2);
    const QRectF large(0, 0, 400, 300);
    // Each refused window breaks one rule: layer 3, near-zero opacity, width 40, height 49, the
    // second flag set, or owner 0. The third window has no opacity and an empty rectangle and
    // still counts, so missing values speak for a window and not against it.
    const struct {
        WindowInfo window;
        bool owns;
    } cases[] = {
        {{1, 101, {}, {}, 0, 1.0, true, false, large}, true},
        // Minimised or on another desktop: the user can still return to it.
        {{2, 102, {}, {}, 0, 1.0, false, false, large}, true},
        {{3, 103, {}, {}, 0, std::nullopt, true, false, QRectF()}, true},
        {{4, 104, {}, {}, 3, 1.0, true, false, large}, false},
        {{5, 105, {}, {}, 0, 0.005, true, false, large}, false},
        {{6, 106, {}, {}, 0, 1.0, true, false, QRectF(0, 0, 40, 300)}, false},
        {{7, 107, {}, {}, 0, 1.0, true, false, QRectF(0, 0, 300, 49)}, false},
        {{8, 108, {}, {}, 0, 1.0, true, true, large}, false},
        {{9, 0, {}, {}, 0, 1.0, true, false, large}, false},
    };
    for (const auto& c : cases)
        m_sim.windows().addWindow(c.window);
    const auto owners = windowOwnerPIDs(m_sim.windows(), m_sim.desktops());
    // Stops here when the owners are unknown, because the loop below dereferences the result.
    ASSERT_TRUE(owners);
    for (const auto& c : cases)
        EXPECT_EQ(owners->contains(c.window.ownerPid), c.owns) << c.window.number;
    // The whole list is fetched in one request, without a further query for each window.
    EXPECT_EQ(m_sim.windows().requests(), QStringList{QStringLiteral("list noDesktop")});
}

TEST_F(ProcessReadingsTest, WindowOwnersAreUnknownWithoutAWindowServerThatKeepsDesktops) {
    m_sim.windows().addWindow({1, 101, {}, {}, 0, 1.0, true, false, QRectF(0, 0, 400, 300)});
    // A window is listed, yet the answer is no value at all. An empty set would say that no
    // process owns a window, which is a different statement.
    EXPECT_FALSE(windowOwnerPIDs(m_sim.windows(), m_sim.desktops()));
    // A display that names no desktop: no window manager.
    m_sim.desktops().setDisplayDesktops(std::vector<DisplayDesktops>{DisplayDesktops{}});
    EXPECT_FALSE(windowOwnerPIDs(m_sim.windows(), m_sim.desktops()));
    // One desktop with a managed identifier is enough, even when the display names no current
    // desktop.
    m_sim.desktops().setDisplayDesktops(
        std::vector<DisplayDesktops>{{std::nullopt, {DesktopSpace{std::nullopt, 7, std::nullopt}}}});
    EXPECT_TRUE(windowOwnerPIDs(m_sim.windows(), m_sim.desktops()));
}

TEST(ProcessReadingsSpaceID, PrefersTheManagedIdentifier) {
    // With both identifiers the managed one wins, so {5, 9} gives 9. The desktop grouping chooses
    // the other way round, so ids from the two must not be mixed. A desktop type alone gives no
    // id.
    EXPECT_EQ(spaceID({5, 9, std::nullopt}), 9u);
    EXPECT_EQ(spaceID({5, std::nullopt, std::nullopt}), 5u);
    EXPECT_EQ(spaceID({std::nullopt, std::nullopt, 4}), std::nullopt);
}

TEST(ProcessReadingsAncestors, WalkTheParentMapUntilLaunchdARepeatOrTheLimit) {
    ProcessTree tree;
    // 30 → 20 → 10 → 1
    tree.add(readingsEntry(30, 20));
    tree.add(readingsEntry(20, 10));
    tree.add(readingsEntry(10, 1));
    // A loop: 41 → 42 → 41
    tree.add(readingsEntry(41, 42));
    tree.add(readingsEntry(42, 41));
    // A chain longer than the limit: 112 → 111 → … → 100 → 1
    for (qint64 pid = 100; pid <= 112; ++pid)
        tree.add(readingsEntry(pid, pid == 100 ? 1 : pid - 1));
    // A parent whose entry was not read ends the chain after it.
    tree.add(readingsEntry(50, 99999));

    // The list runs from the nearest parent outwards and leaves out both the process itself and
    // pid 1.
    EXPECT_EQ(ancestorPIDs(tree, 30), (std::vector<qint64>{20, 10}));
    EXPECT_EQ(ancestorPIDs(tree, 10), std::vector<qint64>{});
    // The walk from 41 reaches 42 and then 41 again. The start counts as seen, so it is not listed
    // as its own ancestor and the walk ends.
    EXPECT_EQ(ancestorPIDs(tree, 41), std::vector<qint64>{42});
    // Ten ancestors are the limit: 111 down to 102 are listed, and 101 and 100 are not reached.
    EXPECT_EQ(ancestorPIDs(tree, 112), (std::vector<qint64>{111, 110, 109, 108, 107, 106, 105, 104, 103, 102}));
    // The parent's pid is known from the child's entry, so it is listed although it has no entry
    // of its own.
    EXPECT_EQ(ancestorPIDs(tree, 50), std::vector<qint64>{99999});
    EXPECT_EQ(ancestorPIDs(tree, 77), std::vector<qint64>{});
    EXPECT_TRUE(hasAncestorWithWindow(tree, 30, {10}));
    // The set holds just the process itself. Its own window does not make it a process with a
    // windowed ancestor.
    EXPECT_FALSE(hasAncestorWithWindow(tree, 30, {30}));
}

TEST(ProcessReadingsBundleIDs, ExtendOnlyAtADot) {
    // The id matches a member of the set that is equal to it or continues it after a dot, ignoring
    // case. So a.b is found through a.b.c but not through a.bc, and the rule has one direction:
    // a.b.c is not found through a.b.
    const struct {
        const char* id;
        QSet<QString> set;
        bool contained;
    } cases[] = {
        {"a.b", {QStringLiteral("a.b.c")}, true},  {"a.b", {QStringLiteral("a.b")}, true},
        {"A.B", {QStringLiteral("a.b.c")}, true},  {"a.b", {QStringLiteral("a.bc")}, false},
        {"a.b.c", {QStringLiteral("a.b")}, false}, {"a.b", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(containsBundleID(QString::fromLatin1(c.id), c.set), c.contained) << c.id;
}

TEST_F(ProcessReadingsTest, TheCommunityEditionCountsForIntelliJ) {
    EXPECT_FALSE(isAppInstalled(m_sim.launcher(), QStringLiteral("com.jetbrains.intellij")));
    m_sim.launcher().installApplication({QStringLiteral("com.jetbrains.intellij.ce"),
                                         QStringLiteral("/apps/ce"),
                                         QStringLiteral("IntelliJ IDEA CE"),
                                         {}});
    // The installed id ends in .ce, and a question for the id without that ending is answered by
    // it as well.
    EXPECT_TRUE(isAppInstalled(m_sim.launcher(), QStringLiteral("com.jetbrains.intellij")));
    EXPECT_TRUE(isAppInstalled(m_sim.launcher(), QStringLiteral("com.jetbrains.intellij.ce")));
    // Sharing the com.jetbrains beginning is not enough to count as installed.
    EXPECT_FALSE(isAppInstalled(m_sim.launcher(), QStringLiteral("com.jetbrains.pycharm")));
}

TEST_F(ProcessReadingsTest, EvidenceTakesTheArgumentTextAndTheReadableAncestorPaths) {
    auto& table = m_sim.processTable();
    auto java = sim::SimProcessTable::makeProcess(30, QStringLiteral("java"), 20);
    java.executablePath = QStringLiteral("/opt/jdk/bin/java");
    // The platform's argument text: the executable and its arguments, nothing of the environment.
    java.argumentText = QStringLiteral("/opt/jdk/bin/java -Didea.home=/opt/idea Main");
    auto launcher = sim::SimProcessTable::makeProcess(20, QStringLiteral("idea"), 10);
    launcher.executablePath = QStringLiteral("/opt/idea/bin/idea");
    table.add(java);
    table.add(launcher);
    // This ancestor of 30 has no executable path, so it adds nothing to the ancestor paths
    // expected below.
    table.add(sim::SimProcessTable::makeProcess(10, QStringLiteral("session"), 1));
    // Read after all three entries are in the table, so that the parent links 30 → 20 → 10 are
    // complete.
    const ProcessTree tree = ProcessTree::read(table);

    const AmbiguousEvidence evidence = makeEvidence(table, tree, 30, QStringLiteral("java"));
    EXPECT_EQ(evidence, (AmbiguousEvidence{QStringLiteral("java"),
                                           QStringLiteral("/opt/jdk/bin/java"),
                                           QStringLiteral("/opt/jdk/bin/java -Didea.home=/opt/idea Main"),
                                           {QStringLiteral("/opt/idea/bin/idea")}}));
    // An unknown pid is not an error: the evidence keeps the name passed in, and the path, the
    // argument text and the ancestor paths stay empty.
    EXPECT_EQ(makeEvidence(table, tree, 99, QStringLiteral("java")),
              (AmbiguousEvidence{QStringLiteral("java"), std::nullopt, std::nullopt, {}}));
}

} // namespace
} // namespace tessavane::tools
