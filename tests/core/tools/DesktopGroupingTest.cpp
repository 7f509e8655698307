/*
 * Checks how desktops are read from the platform and how running applications are sorted into one
 * group per desktop. Each test fills the simulated window list and desktop layout, calls getSpaces
 * or groupAppsBySpace, and compares the group ids, names and process order. A window has to be
 * registered and also placed on a desktop before its application can appear under that desktop.
 * Without any desktop layout the applications with windows fall into a single group.
 */
#include "core/tools/switcher/DesktopGrouping.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

namespace tessavane::tools {
namespace {

using platform::DesktopSpace;
using platform::DisplayDesktops;
using platform::RunningApplication;
using platform::WindowInfo;

// The defaults let a test leave out either identifier. When both are given, the grouping uses the
// first: space(20, 99) is listed as 20, while space(std::nullopt, 12) is listed as 12.
DesktopSpace space(std::optional<quint64> id64, std::optional<quint64> managed = std::nullopt,
                   std::optional<qint64> type = std::nullopt) {
    return {id64, managed, type};
}

class DesktopGroupingTest : public ::testing::Test {
protected:
    // A regular application with one window of the given size (numbered 100 times its pid).
    RunningApplication app(qint64 pid, const QString& name, QSizeF size = {400, 300}) {
        RunningApplication application;
        application.processIdentifier = pid;
        application.localizedName = name;
        application.bundleIdentifier = QStringLiteral("com.example.") + name;
        WindowInfo window;
        window.number = pid * 100;
        window.ownerPid = pid;
        window.ownerName = name;
        window.onScreen = true;
        window.bounds = QRectF(QPointF(0, 0), size);
        // Registers the window but puts it on no desktop; a test that needs one calls placeWindow
        // with the number pid * 100, such as 300 for pid 3.
        m_sim.windows().addWindow(window);
        return application;
    }
    // Runs the grouping on the current state of the simulation. By default there is no recent-use
    // order, and the application's own bundle identifier is given so that it can be left out.
    std::vector<AppSwitcherSpaceGroup> group(const std::vector<RunningApplication>& apps,
                                             const std::vector<qint64>& mru = {},
                                             const std::optional<QString>& own = QStringLiteral("tessavane")) {
        return groupAppsBySpace({m_sim.desktops(), m_sim.windows()}, apps, mru, own);
    }
    static std::vector<qint64> pids(const AppSwitcherSpaceGroup& group) {
        std::vector<qint64> found;
        for (const auto& application : group.apps)
            found.push_back(application.processIdentifier);
        return found;
    }

    sim::SimPlatform m_sim;
};

TEST_F(DesktopGroupingTest, DesktopsAreNumberedPerDisplayAndNamed) {
    // Six desktops go in and five come out: the one with neither identifier is dropped and takes
    // no number.
    DisplayDesktops first{space(10), {space(10), space(11, std::nullopt, 4), space(std::nullopt, 12), space({}, {})}};
    DisplayDesktops second{space(std::nullopt, 21), {space(20, 99), space(21)}};
    m_sim.desktops().setDisplayDesktops(std::vector{first, second});
    const SpacesReading reading = getSpaces(m_sim.desktops());
    ASSERT_EQ(reading.spaces.size(), 5u);
    // A full-screen desktop has number 0 and does not use up a place, so 12 is Desktop 2 although
    // it stands third. Numbering starts again at 1 on the second display, so names repeat across
    // displays and the id has to tell them apart.
    const std::vector<SpaceInfo> expected{{10, 1, true, false, "Desktop 1"},
                                          {11, 0, false, true, "Fullscreen"},
                                          {12, 2, false, false, "Desktop 2"},
                                          {20, 1, false, false, "Desktop 1"},
                                          {21, 2, true, false, "Desktop 2"}};
    EXPECT_EQ(reading.spaces, expected);
    // Each display has its own current desktop, 10 and 21; the single value reported is that of
    // the later display.
    EXPECT_EQ(reading.currentSpaceID, 21u);

    m_sim.desktops().setDisplayDesktops(std::nullopt);
    EXPECT_TRUE(getSpaces(m_sim.desktops()).spaces.empty());
}

TEST_F(DesktopGroupingTest, OnlyOrdinaryVisibleWindowsOfAFairSizeCount) {
    // The applications differ in one respect each, so that one rule at a time decides: height,
    // width, transparency, layer or being on screen. Finder and Narrow have the same size on
    // purpose.
    std::vector<RunningApplication> apps{app(1, "Short", {400, 40}),
                                         app(2, "Finder", {80, 300}),
                                         app(3, "Narrow", {80, 300}),
                                         app(4, "Clear"),
                                         app(5, "Plain"),
                                         app(6, "Panel"),
                                         app(7, "Elsewhere")};
    // The variable is a copy, so a change reaches the simulation when the copy is added again
    // under the same number.
    auto clear = *m_sim.windows().window(400);
    clear.alpha = 0.005;
    m_sim.windows().addWindow(clear);
    auto panel = *m_sim.windows().window(600);
    panel.layer = 3;
    m_sim.windows().addWindow(panel);
    auto elsewhere = *m_sim.windows().window(700);
    elsewhere.onScreen = false;
    m_sim.windows().addWindow(elsewhere);
    m_sim.desktops().setDesktopCount(2);
    for (qint64 number : {100, 200, 300, 400, 500, 600})
        m_sim.desktops().placeWindow(number, {1});
    m_sim.desktops().placeWindow(701, {2});
    const auto groups = group(apps);
    ASSERT_EQ(groups.size(), 1u);
    // A width of 80 is enough for Narrow but not for Finder, whose windows have to meet a larger
    // minimum width. Short fails on its height of 40.
    EXPECT_EQ(pids(groups[0]), (std::vector<qint64>{3, 5}));
    EXPECT_EQ(groups[0].id, "space_1");
    EXPECT_TRUE(groups[0].isCurrent);
}

TEST_F(DesktopGroupingTest, AnApplicationOnEveryDesktopGoesToTheCurrentOne) {
    DisplayDesktops display{space(2), {space(1), space(2), space(3)}};
    m_sim.desktops().setDisplayDesktops(std::vector{display});
    std::vector<RunningApplication> apps{app(1, "Everywhere"), app(2, "Third"), app(3, "Hidden"), app(4, "tessavane")};
    // Hidden and the application itself both have an ordinary window on desktop 3, so their
    // absence from that group comes from these two properties and not from their windows.
    apps[2].hidden = true;
    apps[3].bundleIdentifier = QStringLiteral("tessavane");
    m_sim.desktops().placeWindow(100, {1, 2, 3});
    for (qint64 number : {200, 300, 400})
        m_sim.desktops().placeWindow(number, {3});
    auto groups = group(apps);
    ASSERT_EQ(groups.size(), 2u);
    // Desktop 1 gets no group, since the one application with a window there was moved to the
    // current desktop. Groups without applications are left out.
    EXPECT_EQ(groups[0].spaceName, "Desktop 2");
    EXPECT_EQ(pids(groups[0]), std::vector<qint64>{1});
    EXPECT_EQ(groups[1].spaceName, "Desktop 3");
    EXPECT_EQ(pids(groups[1]), std::vector<qint64>{2});

    // With one desktop known the rule never applies.
    m_sim.desktops().setDisplayDesktops(std::vector{DisplayDesktops{space(1), {space(1)}}});
    // Window 100 is still placed on 1, 2 and 3, but 1 is now the one desktop in the layout, and
    // the application is grouped there.
    groups = group({apps[0]});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].id, "space_1");
}

TEST_F(DesktopGroupingTest, GroupsFollowTheDisplayOrderAndSortByRecentUse) {
    DisplayDesktops display{space(2), {space(1), space(2)}};
    m_sim.desktops().setDisplayDesktops(std::vector{display});
    std::vector<RunningApplication> apps{app(1, "A"), app(2, "B"), app(3, "C")};
    m_sim.desktops().placeWindow(100, {2});
    m_sim.desktops().placeWindow(200, {1});
    m_sim.desktops().placeWindow(300, {1});
    // Pid 3 is the one application in the recent-use list, so C comes before B on desktop 1
    // although B precedes it both by name and in the input.
    const auto groups = group(apps, {3});
    ASSERT_EQ(groups.size(), 2u);
    // Desktop 1 leads because it is first on the display; the current desktop, 2, is not moved to
    // the front.
    EXPECT_FALSE(groups[0].isCurrent);
    EXPECT_EQ(pids(groups[0]), (std::vector<qint64>{3, 2}));
    EXPECT_TRUE(groups[1].isCurrent);
}

TEST_F(DesktopGroupingTest, WithoutDesktopsTheWindowedApplicationsFormOneGroup) {
    std::vector<RunningApplication> apps{app(1, "alpha"), app(2, "Zed")};
    RunningApplication windowless;
    // This application has no window in the simulation, so it must be missing from the fallback
    // group.
    windowless.processIdentifier = 9;
    apps.push_back(windowless);
    const auto groups = group(apps);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].id, "all");
    EXPECT_EQ(groups[0].spaceName, "All Apps");
    EXPECT_TRUE(groups[0].isCurrent);
    EXPECT_FALSE(groups[0].spaceID.has_value());
    // The input order was alpha, Zed. The result matches a case-sensitive name order, in which a
    // capital Z sorts before a small a.
    EXPECT_EQ(pids(groups[0]), (std::vector<qint64>{2, 1}));
    // When no application has a window the result is empty, not an "all" group with nothing in it.
    EXPECT_TRUE(group({windowless}).empty());
}

TEST_F(DesktopGroupingTest, GroupsAreEqualByIdAndProcessOrder) {
    RunningApplication a;
    a.processIdentifier = 1;
    RunningApplication renamed = a;
    renamed.localizedName = QStringLiteral("other");
    const AppSwitcherSpaceGroup one{"space_1", 1, "Desktop 1", true, {a}};
    // Desktop id, desktop name, the current flag and the application's name all differ here, and
    // the groups are still equal. Code that compares groups to detect a change will therefore not
    // notice a renamed application or a switch of the current desktop.
    EXPECT_EQ(one, (AppSwitcherSpaceGroup{"space_1", 7, "Desktop 7", false, {renamed}}));
    EXPECT_NE(one, (AppSwitcherSpaceGroup{"space_2", 1, "Desktop 1", true, {a}}));
    EXPECT_NE(one, (AppSwitcherSpaceGroup{"space_1", 1, "Desktop 1", true, {}}));
}

} // namespace
} // namespace tessavane::tools
