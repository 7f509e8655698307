/*
 * Checks the scripted window list: its front-to-back order, its filters, lookup by number and the
 * log of requests. Windows are scripted per process or one at a time, and whatever is scripted
 * last goes in front of what was there. The queries leave a text record, which the tests compare
 * to see what was asked and in which order.
 */
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessavane::sim {
namespace {

using platform::WindowInfo;
using platform::WindowListQuery;

// Leaves the owner unset; setWindowsOf() fills it in. A desktop element gets layer -1, below the 0
// of ordinary windows.
WindowInfo scripted(qint64 number, bool onScreen = true, bool desktopElement = false) {
    WindowInfo window;
    window.number = number;
    window.title = QStringLiteral("w%1").arg(number);
    window.onScreen = onScreen;
    window.desktopElement = desktopElement;
    window.layer = desktopElement ? -1 : 0;
    window.bounds = QRectF(10, 20, 300, 200);
    return window;
}

// Reduces a list to its window numbers, keeping the order, so that one comparison checks both
// content and stacking.
std::vector<qint64> numbers(const std::vector<WindowInfo>& windows) {
    std::vector<qint64> listed;
    listed.reserve(windows.size());
    for (const WindowInfo& window : windows)
        listed.push_back(window.number);
    return listed;
}

class SimWindowsTest : public ::testing::Test {
protected:
    // Within one setWindowsOf() call the first window is the frontmost, so these three calls list
    // as 30, 31, 20, 21, 1.
    void SetUp() override {
        // Bottom to top: the desktop, a hidden window of process 7, then process 9's two windows over process 7's.
        windows.addWindow(scripted(1, true, true));
        windows.setWindowsOf(7, {scripted(20), scripted(21, false)});
        windows.setWindowsOf(9, {scripted(30), scripted(31)});
    }

    SimPlatform sim;
    // Has to stay below sim: members are initialised in the order of declaration, and this
    // reference is taken from sim.
    SimWindows& windows = sim.windows();
};

TEST_F(SimWindowsTest, ListsFrontToBackByQuery) {
    const struct {
        WindowListQuery query;
        std::vector<qint64> expected;
    } cases[] = {
        {{}, {30, 31, 20, 21, 1}},
        {{.onScreenOnly = true}, {30, 31, 20, 1}},
        {{.excludeDesktopElements = true}, {30, 31, 20, 21}},
        {{.onScreenOnly = true, .excludeDesktopElements = true}, {30, 31, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(windows.windowList(c.query)), c.expected)
            << c.query.onScreenOnly << " " << c.query.excludeDesktopElements;
    EXPECT_EQ(windows.windowList({})[0].ownerPid, 9) << "owned by the process it was scripted for";
    // Four queries from the table and one for the owner check make five entries. The scripting
    // calls in SetUp() leave none.
    EXPECT_EQ(windows.requests(),
              QStringList({"list", "list onScreen", "list noDesktop", "list onScreen noDesktop", "list"}));
}

TEST_F(SimWindowsTest, FindsOneWindowUntilItVanishes) {
    const auto hidden = windows.window(21);
    ASSERT_TRUE(hidden.has_value()) << "found whether on screen or not";
    EXPECT_EQ(hidden->ownerPid, 7);
    EXPECT_FALSE(hidden->onScreen);

    windows.vanish(21);
    EXPECT_EQ(windows.window(21), std::nullopt);
    EXPECT_EQ(numbers(windows.windowList({})), (std::vector<qint64>{30, 31, 20, 1}));
    EXPECT_EQ(windows.window(99), std::nullopt);
    // Lookups that find nothing are logged like the others, while vanish() is not logged.
    EXPECT_EQ(windows.requests(), QStringList({"window 21", "window 21", "list", "window 99"}));
}

TEST_F(SimWindowsTest, RescriptingAProcessReplacesItsWindowsAndBringsThemForward) {
    // Windows 20 and 21 both go, and 22 enters in front of process 9's windows although process 7
    // was behind them before.
    windows.setWindowsOf(7, {scripted(22)});
    EXPECT_EQ(numbers(windows.windowList({})), (std::vector<qint64>{22, 30, 31, 1}));
    // A window added again with its number comes to the front, once.
    windows.addWindow(scripted(31));
    // 31 moves from third place to the front and the rest keep their order.
    EXPECT_EQ(numbers(windows.windowList({})), (std::vector<qint64>{31, 22, 30, 1}));
}

} // namespace
} // namespace tessavane::sim
