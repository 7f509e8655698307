/*
 * Checks how window actions choose the window they act on, using a simulated desktop that the
 * tests arrange first. Collecting filters the window list by owner, size, layer and opacity,
 * narrows it by the pointer's display or by accessibility, and marks a focused candidate. Picking
 * then takes the marked candidate, or the first one with the fallback flag set. Displays and
 * pointer use bottom-left coordinates while window bounds use top-left ones, so a y value means
 * different places in the two. The last tests cover the geometry helpers that choose a display for
 * a rectangle and convert between the two systems.
 */
#include "WindowActionTest.h"

namespace tessavane {
namespace {

using actions::DesktopWindowCandidate;
using actions::TargetWindow;
using platform::ScreenInfo;
using platform::WindowElement;

// Tests that do not call useTwoDisplays() keep the single 1440 × 900 display of the base fixture.
class WindowTargetingTest : public test::WindowActionTest {
protected:
    // A second display to the right of the primary one, 180 points taller, bottoms aligned (bottom-left coordinates);
    // in top-left coordinates it spans (1440, -180) to (3360, 900).
    void useTwoDisplays() {
        // Flipping goes by the primary display's height: the second display's top edge at 1080
        // becomes 900 - 1080 = -180, and both bottom edges at 0 become 900.
        sim().screens().setScreens(
            {{QStringLiteral("Primary"), QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
             {QStringLiteral("Second"), QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1080)}});
    }
};

// Each rejected window fails by one property alone, so a filter that stops working shows up as one
// extra id, and the id tells which filter it was.
TEST_F(WindowTargetingTest, OnlyOrdinaryWindowsOfShownRegularApplicationsAreCandidates) {
    auto hidden = application(102, "Hidden");
    hidden.hidden = true;
    auto helper = application(103, "Helper");
    helper.activationPolicy = platform::ActivationPolicy::accessory;
    auto gone = application(104, "Gone");
    gone.terminated = true;
    run({application(101, "Editor"), hidden, helper, gone});

    const QRectF frame(100, 100, 400, 300);
    // The sizes bracket the limit of 100: a side of 99 drops the window even when the other side
    // is 400, while 100 by 100 is still kept.
    auto narrow = window(2, 101, QRectF(100, 100, 99, 400));
    auto flat = window(3, 101, QRectF(100, 100, 400, 99));
    auto smallest = window(4, 101, QRectF(100, 100, 100, 100));
    auto faint = window(5, 101, frame);
    // Opacity is bracketed too: 0.01 counts as invisible and 0.02 is enough to stay.
    faint.alpha = 0.01;
    auto barelyVisible = window(6, 101, frame);
    barelyVisible.alpha = 0.02;
    auto panel = window(7, 101, frame);
    panel.layer = 3;
    auto ownWindow = window(8, kOwnPid, frame);
    // No running application has pid 999, so this window has no owner that could qualify it.
    auto unknownOwner = window(9, 999, frame);
    show({window(1, 101, frame), narrow, flat, smallest, faint, barelyVisible, panel, window(10, 102, frame),
          window(11, 103, frame), window(12, 104, frame), ownWindow, unknownOwner});

    const auto collected = collect();
    // The surviving ids keep the front-to-back order of the window list, which later picking
    // relies on.
    EXPECT_EQ(ids(collected), (std::vector<quint32>{1, 4, 6}));
    EXPECT_TRUE(collected.elements.empty());
    EXPECT_EQ(sim().windows().requests().back(), "list onScreen noDesktop");
}

// A window belongs to the display that holds its centre, and the pointer's display selects among
// them. When that leaves nothing, or the pointer is on no display, the whole list is kept, so
// narrowing never turns a non-empty list into an empty one.
TEST_F(WindowTargetingTest, TheDisplayUnderThePointerNarrowsTheList) {
    useTwoDisplays();
    run({application(101, "Editor")});
    const auto onPrimary = window(1, 101, QRectF(100, 100, 800, 600));
    // Mostly on the primary display, but its centre (1500, 400) lies on the second.
    const auto straddling = window(2, 101, QRectF(1000, 100, 1000, 600));
    // Its centre is (2400, 200) in top-left coordinates, well inside the second display.
    const auto onSecond = window(3, 101, QRectF(2000, -100, 800, 600));

    const struct {
        const char* name;
        std::vector<platform::WindowInfo> windows;
        QPointF pointer;
        std::vector<quint32> expected;
    } cases[] = {
        {"pointer on the primary display", {onPrimary, straddling, onSecond}, {700, 450}, {1}},
        {"pointer on the second display", {onPrimary, straddling, onSecond}, {2500, 800}, {2, 3}},
        {"nothing on the pointer's display", {onPrimary}, {2500, 800}, {1}},
        {"pointer on no display", {onPrimary, onSecond}, {-50, 450}, {1, 3}},
        // The bottom edge of a display's frame is not on it, its top edge is.
        {"pointer on the bottom edge", {onPrimary, onSecond}, {2000, 0}, {1, 3}},
        {"pointer on the top edge", {onPrimary, onSecond}, {2000, 1080}, {3}},
    };
    // The pointer is given in bottom-left coordinates. At (2000, 0) it flips to y = 900, the
    // excluded far edge of the second display, and at (2000, 1080) to y = -180, the included near
    // edge.
    for (const auto& c : cases) {
        show(c.windows);
        sim().eventMonitors().warpPointer(c.pointer);
        EXPECT_EQ(ids(collect()), c.expected) << c.name;
    }
}

// Three outcomes are mixed here: a window whose element is acceptable is kept with that element,
// one that is rejected or not listed by a resolvable application is dropped, and one of an
// application that yields no window numbers is kept without an element.
TEST_F(WindowTargetingTest, AccessibilityDropsTheWindowsItRejectsAndKeepsApplicationsItCannotResolve) {
    enableAccessibility();
    run({application(101, "Editor"), application(102, "Silent"), application(103, "Opaque")});
    const QRectF frame(100, 100, 400, 300);
    show({window(1, 101, frame), window(2, 101, frame), window(3, 101, frame), window(4, 101, frame),
          window(5, 101, frame), window(6, 102, frame), window(7, 103, frame), window(8, 101, frame)});

    using Element = sim::SimAccessibilityWindows::Element;
    const WindowElement standard = accessibility().addWindow(101, 1);
    accessibility().addElement(101, {.windowNumber = 2, .minimized = true});
    accessibility().addElement(101, {.windowNumber = 3, .subrole = QStringLiteral("AXFloatingWindow")});
    accessibility().addElement(101, {.windowNumber = 4, .role = QStringLiteral("AXSheet")});
    // Window 5 is not among the application's elements; window 8 is, twice, the later one counting.
    accessibility().addElement(101, {.windowNumber = 8, .minimized = true});
    const WindowElement again = accessibility().addWindow(101, 8);
    accessibility().addElement(101, Element{}); // no number: skipped
    // Applications 102 and 103 fail in different ways, one by an unreadable window list and one by
    // an element without a number. Both are treated as unknown, not as having no windows, so
    // windows 6 and 7 stay.
    accessibility().setWindowsUnreadable(102);
    accessibility().addElement(103, Element{}); // resolves to nothing

    const auto collected = collect();
    EXPECT_EQ(ids(collected), (std::vector<quint32>{1, 6, 7, 8}));
    // Windows 6 and 7 are candidates without an entry here, so code that looks up an element must
    // expect to find none. For window 8 the entry is the later element, not the minimised one.
    EXPECT_EQ(collected.elements, (std::map<quint32, WindowElement>{{1, standard}, {8, again}}));
    EXPECT_TRUE(accessibility().requests().empty()) << "collecting only reads";

    // Without the means to resolve elements, accessibility is not asked at all.
    accessibility().setCanResolveWindowNumbers(false);
    // Even the minimised, floating and sheet windows come back, because their state is known
    // through accessibility alone.
    EXPECT_EQ(ids(collect()), (std::vector<quint32>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The rows show the order of the rules. A window known to be minimised, a readable role other than
// AXWindow and the four refused subroles reject, even with both buttons present. A standard
// subrole then accepts without buttons, and what remains, such as a dialog or an unreadable
// subrole, needs a zoom or a close button.
TEST_F(WindowTargetingTest, ManageableWindows) {
    // An empty optional stands for an attribute that could not be read. For the minimised state
    // and the role, that does not count against the window.
    const std::optional<QString> unreadable;
    const struct {
        const char* name;
        std::optional<bool> minimized;
        std::optional<QString> role;
        std::optional<QString> subrole;
        bool zoom;
        bool close;
        bool manageable;
    } cases[] = {
        {"standard window", false, "AXWindow", "AXStandardWindow", true, true, true},
        {"standard window without buttons", false, "AXWindow", "AXStandardWindow", false, false, true},
        {"minimised", true, "AXWindow", "AXStandardWindow", true, true, false},
        {"minimised unreadable", std::nullopt, "AXWindow", "AXStandardWindow", true, true, true},
        {"not a window", false, "AXSheet", "AXStandardWindow", true, true, false},
        {"role unreadable", false, unreadable, "AXStandardWindow", false, false, true},
        {"desktop", false, "AXWindow", "AXDesktop", true, true, false},
        {"floating", false, "AXWindow", "AXFloatingWindow", true, true, false},
        {"system dialog", false, "AXWindow", "AXSystemDialog", true, true, false},
        {"unknown", false, "AXWindow", "AXUnknown", true, true, false},
        {"subrole unreadable, close button", false, "AXWindow", unreadable, false, true, true},
        {"subrole unreadable, zoom button", false, "AXWindow", unreadable, true, false, true},
        {"dialog with a close button", false, "AXWindow", "AXDialog", false, true, true},
        {"dialog without buttons", false, "AXWindow", "AXDialog", false, false, false},
    };
    for (const auto& c : cases) {
        // The elements of earlier rows stay and share window number 1, which does no harm because
        // the check takes the returned element and not the number.
        const WindowElement element = accessibility().addElement(101, {.windowNumber = 1,
                                                                       .minimized = c.minimized,
                                                                       .role = c.role,
                                                                       .subrole = c.subrole,
                                                                       .zoomButton = c.zoom,
                                                                       .closeButton = c.close});
        EXPECT_EQ(actions::isManageableWindow(accessibility(), element), c.manageable) << c.name;
    }
}

TEST_F(WindowTargetingTest, TheFocusedWindowIsTheOneAccessibilityNamesWhereverItIs) {
    enableAccessibility();
    run({application(102, "Front"), application(101, "Back")});
    const QRectF frame(100, 100, 400, 300);
    // The frontmost window belongs to the application in the back, and window 3 is not the first
    // of its own application, so choosing it cannot be the result of list order.
    show({window(1, 101, frame), window(2, 102, frame), window(3, 102, frame), window(4, 102, frame)});
    accessibility().addWindow(101, 1);
    accessibility().addWindow(102, 2);
    const WindowElement third = accessibility().addWindow(102, 3);
    const WindowElement floating =
        accessibility().addElement(102, {.windowNumber = 4, .subrole = QStringLiteral("AXFloatingWindow")});

    accessibility().setFocusedWindow(102, third);
    auto collected = collect();
    // The last member of a candidate is its focus mark. Window 4 is missing because its floating
    // subrole is rejected.
    EXPECT_EQ(collected.candidates, (std::vector<DesktopWindowCandidate>{
                                        {1, 101, frame, false}, {2, 102, frame, false}, {3, 102, frame, true}}));
    EXPECT_EQ(actions::pickTargetWindow(collected.candidates), (TargetWindow{{3, 102, frame, true}, false}));

    // No focused window: the main window stands in.
    accessibility().setFocusedWindow(102, std::nullopt);
    accessibility().setMainWindow(102, third);
    EXPECT_EQ(actions::pickTargetWindow(collect().candidates), (TargetWindow{{3, 102, frame, true}, false}));

    // A focused window that accessibility rejects is no target, and no guess is made for an application it
    // resolves: the front window is taken, as a fallback.
    accessibility().setFocusedWindow(102, floating);
    collected = collect();
    EXPECT_EQ(ids(collected), (std::vector<quint32>{1, 2, 3}));
    // Window 3 is still set as the main window, yet it is not used: the main window stands in for
    // a missing focused window, not for a rejected one.
    EXPECT_EQ(actions::pickTargetWindow(collected.candidates), (TargetWindow{{1, 101, frame, false}, true}));
}

// The guess needs two things: the first window in the list must belong to the front application,
// and that application must be neither the file manager nor this program. Otherwise no candidate
// is marked and the first window is returned as a fallback.
TEST_F(WindowTargetingTest, WithoutAccessibilityTheFrontApplicationsFirstWindowIsTakenAsFocused) {
    const QRectF frame(100, 100, 400, 300);
    const auto editor = application(101, "Editor");
    const auto finder = application(102, "Finder", QStringLiteral("com.apple.finder"));
    const auto self = sim().runningApplications().thisApplication();
    const struct {
        const char* name;
        std::optional<platform::RunningApplication> front;
        qint64 firstOwner;
        bool trusted;
        std::optional<TargetWindow> expected;
    } cases[] = {
        {"front application's window first", editor, 101, false, TargetWindow{{1, 101, frame, true}, false}},
        {"trusted but unresolvable", editor, 101, true, TargetWindow{{1, 101, frame, true}, false}},
        {"front application's window second", editor, 102, false, TargetWindow{{1, 102, frame, false}, true}},
        {"file manager in front", finder, 102, false, TargetWindow{{1, 102, frame, false}, true}},
        {"no front application", std::nullopt, 101, false, TargetWindow{{1, 101, frame, false}, true}},
        {"this program in front", self, 101, false, TargetWindow{{1, 101, frame, false}, true}},
    };
    for (const auto& c : cases) {
        run({editor, finder});
        // This must follow run(), which brings the editor to the front itself.
        sim().runningApplications().bringToFront(c.front, false);
        accessibility().setTrusted(c.trusted);
        // The other application always owns the second window, so in the third row the editor in
        // front does have a window, but being second it is not guessed.
        const qint64 secondOwner = c.firstOwner == 101 ? 102 : 101;
        show({window(1, c.firstOwner, frame), window(2, secondOwner, frame)});
        EXPECT_EQ(actions::pickTargetWindow(collect().candidates), c.expected) << c.name;
    }

    show({});
    // With no candidates there is not even a fallback, so callers must handle an empty result.
    EXPECT_EQ(actions::pickTargetWindow(collect().candidates), std::nullopt);
}

TEST_F(WindowTargetingTest, ScreenForRect) {
    useTwoDisplays();
    // Making the second display the main one separates the fallback from simply taking the first
    // display in the list.
    sim().screens().setMainScreenIndex(1);
    const auto& screens = sim().screens();
    // The lambda holds the screens by reference, so it also sees the empty set installed at the
    // end.
    const auto name = [&screens](const QRectF& rect) {
        const auto screen = actions::screenForRect(screens, rect);
        return screen ? screen->name : QStringLiteral("none");
    };
    EXPECT_EQ(name(QRectF(100, 100, 400, 300)), "Primary");
    // The rectangle runs from x = 1000 to 2000: 440 points lie on the primary display and 560 on
    // the second.
    EXPECT_EQ(name(QRectF(1000, 100, 1000, 600)), "Second") << "the larger overlap wins";
    // From x = 1240 to 1640, exactly 200 points lie on each side of the border at 1440.
    EXPECT_EQ(name(QRectF(1240, 100, 400, 300)), "Primary") << "on a tie the earlier display";
    EXPECT_EQ(name(QRectF(1340, -150, 200, 100)), "Second") << "only the second one reaches that high";
    EXPECT_EQ(name(QRectF(5000, 5000, 400, 300)), "Second") << "off-screen: the main display";
    // The rectangle starts at y = 900, where both displays end, so the overlap is zero and the
    // main display is used.
    EXPECT_EQ(name(QRectF(100, 900, 400, 300)), "Second") << "touching an edge is no overlap";

    sim().screens().setScreens({});
    EXPECT_EQ(name(QRectF(100, 100, 400, 300)), "none");
}

TEST_F(WindowTargetingTest, FlippedRectIsItsOwnInverse) {
    const auto& screens = sim().screens();
    const QRectF rect(10, 20, 300, 200);
    // The new y is the primary height minus the old y minus the rectangle's height: 900 - 20 - 200
    // = 680.
    EXPECT_EQ(actions::flippedRect(screens, rect), QRectF(10, 680, 300, 200));
    EXPECT_EQ(actions::flippedRect(screens, actions::flippedRect(screens, rect)), rect);
    useTwoDisplays();
    // The primary height of 900 is used although the rectangle lies on the second display: 900 - 0
    // - 1080 = -180.
    EXPECT_EQ(actions::flippedRect(screens, QRectF(1440, 0, 1920, 1080)), QRectF(1440, -180, 1920, 1080));
    // Without displays the rectangle's own height serves.
    sim().screens().setScreens({});
    // With the height 200 as reference, y becomes 200 - 20 - 200 = -20, and flipping again gives
    // 200 + 20 - 200 = 20.
    EXPECT_EQ(actions::flippedRect(screens, rect), QRectF(10, -20, 300, 200));
    EXPECT_EQ(actions::flippedRect(screens, actions::flippedRect(screens, rect)), rect);
}

} // namespace
} // namespace tessavane
