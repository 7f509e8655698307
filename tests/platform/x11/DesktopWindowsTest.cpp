// Other processes' windows as elements, the desktops and the running applications, against a real window manager:
// openbox manages the windows of the helper program on the test's X server.
#include "core/actions/KeepAwake.h"
#include "core/actions/MaximizeFrames.h"
#include "core/actions/ToggleMaximize.h"
#include "platform/linux/LinuxAccessibilityWindows.h"
#include "platform/linux/LinuxDesktops.h"
#include "platform/linux/LinuxEventMonitors.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxRunningApplications.h"
#include "platform/linux/LinuxWindows.h"
#include "platform/linux/proc/ProcessStat.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

// Xlib's macros clash with other headers, so it comes last.
#include "OpenboxTest.h"
#include "X11WindowRequests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {
namespace {

using platform::WindowElement;

class DesktopWindowsTest : public test::OpenboxTest {
protected:
    void TearDown() override {
        stop(m_helper);
        OpenboxTest::TearDown();
    }

    // Where the client itself lies on the root window.
    QPoint clientOrigin(Window window) {
        int x = 0;
        int y = 0;
        Window child = None;
        XTranslateCoordinates(m_display, window, XDefaultRootWindow(m_display), 0, 0, &x, &y, &child);
        return {x, y};
    }

    // Asks the window manager to put the window on a desktop (0xFFFFFFFF: all of them), as a pager does.
    void sendToDesktop(Window window, unsigned long desktop) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_WM_DESKTOP", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(desktop);
        event.xclient.data.l[1] = 2;
        XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
    }

    // The window's property as 32-bit values, empty when it is not set.
    std::vector<long> numbers(Window window, const char* name) {
        return property(window, name).value_or(std::vector<long>{});
    }

    QProcess m_helper;
};

TEST_F(DesktopWindowsTest, drivesAnotherProcesssWindowsAndListsItsDesktopsAndApplication) {
    m_helper.setProcessChannelMode(QProcess::ForwardedChannels);
    m_helper.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                   {QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--type"),
                    QStringLiteral("normal,dialog,utility"), QStringLiteral("--size"), QStringLiteral("300x200")});
    ASSERT_TRUE(m_helper.waitForStarted());
    const qint64 pid = m_helper.processId();

    LinuxEventMonitors eventMonitors;
    LinuxAccessibilityWindows accessibility(eventMonitors);
    EXPECT_TRUE(accessibility.isTrusted()) << "Xvfb has XTest and XInput 2";
    EXPECT_TRUE(accessibility.canResolveWindowNumbers());
    std::vector<WindowElement> elements;
    ASSERT_TRUE(waitFor([&] {
        elements = accessibility.windows(pid).value_or(std::vector<WindowElement>{});
        return elements.size() == 3 && std::all_of(elements.begin(), elements.end(), [&](const WindowElement& e) {
                   return numbers(static_cast<Window>(e.handle), "_NET_FRAME_EXTENTS").size() == 4;
               });
    })) << elements.size()
        << " windows listed; openbox runs: " << (m_windowManager.state() == QProcess::Running)
        << "; clients: " << rootNumbers("_NET_CLIENT_LIST").size();

    // Each element is its client window, told apart by its type.
    std::optional<WindowElement> normal;
    std::optional<WindowElement> dialog;
    std::optional<WindowElement> utility;
    for (const WindowElement& element : elements) {
        EXPECT_EQ(accessibility.windowNumber(element), element.handle);
        EXPECT_EQ(accessibility.role(element), QStringLiteral("AXWindow"));
        EXPECT_EQ(accessibility.isMinimized(element), false);
        const auto subrole = accessibility.subrole(element);
        (subrole == QStringLiteral("AXStandardWindow") ? normal
         : subrole == QStringLiteral("AXDialog")       ? dialog
                                                       : utility) = element;
    }
    ASSERT_TRUE(normal && dialog && utility);
    EXPECT_EQ(accessibility.subrole(*utility), QStringLiteral("AXFloatingWindow"));
    EXPECT_TRUE(accessibility.hasZoomButton(*normal));
    EXPECT_TRUE(accessibility.hasCloseButton(*normal));
    EXPECT_EQ(accessibility.mainWindow(pid), normal) << "the only normal window";
    const WindowElement gone{0x1FFFFFF0};
    EXPECT_EQ(accessibility.role(gone), std::nullopt);
    EXPECT_EQ(accessibility.isMinimized(gone), std::nullopt);
    EXPECT_FALSE(accessibility.raise(gone));
    EXPECT_FALSE(accessibility.hasZoomButton(gone) || accessibility.hasCloseButton(gone));
    EXPECT_EQ(accessibility.windows(pid + 100000), std::vector<WindowElement>{});

    // Raising makes it the focused window and the first of the application's.
    EXPECT_TRUE(accessibility.raise(*dialog));
    EXPECT_TRUE(waitFor([&] { return accessibility.focusedWindow(pid) == dialog; }));
    EXPECT_TRUE(waitFor([&] { return accessibility.windows(pid)->front() == *dialog; }));
    EXPECT_FALSE(accessibility.focusedWindow(pid + 100000).has_value());

    // The frame's corner goes where asked (openbox's decorations: 1, 1, 20, 5); a new size keeps that corner.
    LinuxWindows windows;
    const auto number = static_cast<Window>(normal->handle);
    test::WindowManagerRequests requests;
    EXPECT_TRUE(accessibility.setPosition(*normal, {100, 100}));
    // The move carries the client's size: a request with the position alone grows the window under some window
    // managers.
    std::vector<XClientMessageEvent> moves;
    EXPECT_TRUE(waitFor([&] { return !(moves = requests.take("_NET_MOVERESIZE_WINDOW")).empty(); }));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].data.l[0] & 0xF00, 0xF00) << "x, y, width and height given";
    EXPECT_EQ(std::pair(moves[0].data.l[3], moves[0].data.l[4]), std::pair(300L, 200L));
    const auto frame = [&] { return windows.window(normal->handle).value_or(platform::WindowInfo{}).bounds; };
    EXPECT_TRUE(waitFor([&] { return frame().topLeft() == QPointF(100, 100); }));
    EXPECT_EQ(clientOrigin(number), QPoint(101, 120));
    EXPECT_TRUE(accessibility.setSize(*normal, {402, 325}));
    EXPECT_TRUE(waitFor([&] { return frame() == QRectF(100, 100, 402, 325); })) << "client 400 × 300";
    // Position, size and position again, sent at once before the window manager has handled any: the second move
    // carries the size just asked for, so none puts back what another changed.
    for (const QRectF& wanted : {QRectF(40, 60, 502, 405), QRectF(300, 150, 352, 245), QRectF(10, 30, 640, 480)}) {
        actions::setWindowFrame(accessibility, *normal, wanted);
        EXPECT_TRUE(waitFor([&] { return frame() == wanted; }))
            << "frame " << frame().x() << "," << frame().y() << " " << frame().width() << "x" << frame().height();
    }

    // Minimised, then brought back by raising it.
    EXPECT_TRUE(accessibility.setMinimized(*normal, true));
    EXPECT_TRUE(waitFor([&] { return accessibility.isMinimized(*normal) == true; }));
    EXPECT_TRUE(accessibility.raise(*normal));
    EXPECT_TRUE(waitFor([&] { return accessibility.isMinimized(*normal) == false; }));
    EXPECT_TRUE(waitFor([&] { return accessibility.focusedWindow(pid) == normal; }));
    // Or by asking for it to be shown again.
    EXPECT_TRUE(accessibility.setMinimized(*normal, true));
    EXPECT_TRUE(waitFor([&] { return accessibility.isMinimized(*normal) == true; }));
    EXPECT_TRUE(accessibility.setMinimized(*normal, false));
    EXPECT_TRUE(waitFor([&] { return accessibility.isMinimized(*normal) == false; }));

    // Four desktops, the first current; one window on the second, one on all of them.
    LinuxDesktops desktops;
    ASSERT_TRUE(desktops.canListWindowsOnDesktops() && desktops.canListDesktopsOfWindows());
    const auto space = [](quint64 id) { return platform::DesktopSpace{id, id, std::nullopt}; };
    EXPECT_EQ(desktops.displayDesktops(),
              (std::vector<platform::DisplayDesktops>{{space(1), {space(1), space(2), space(3), space(4)}}}));
    sendToDesktop(static_cast<Window>(dialog->handle), 1);
    sendToDesktop(static_cast<Window>(utility->handle), 0xFFFFFFFF);
    const auto on = [&](const std::vector<quint64>& ids) {
        const auto found = desktops.windowsOnDesktops(ids).value_or(std::vector<qint64>{});
        return std::set<qint64>(found.begin(), found.end());
    };
    EXPECT_TRUE(waitFor([&] { return on({2}) == std::set<qint64>{dialog->handle, utility->handle}; }));
    EXPECT_EQ(on({3}), std::set<qint64>{utility->handle});
    EXPECT_EQ(on({1, 4}), (std::set<qint64>{normal->handle, utility->handle}));
    EXPECT_EQ(desktops.desktopsOfWindows({normal->handle, dialog->handle}), (std::vector<quint64>{1, 2}));
    EXPECT_EQ(desktops.desktopsOfWindows({utility->handle}), (std::vector<quint64>{1, 2, 3, 4}));
    // Asked together, each set has the answer it has alone; a set of no window lies on no desktop.
    using Answer = std::optional<std::vector<quint64>>;
    EXPECT_EQ(desktops.desktopsOfWindowSets({{dialog->handle}, {}, {utility->handle}, {normal->handle}}),
              (std::vector<Answer>{std::vector<quint64>{2}, std::vector<quint64>{}, std::vector<quint64>{1, 2, 3, 4},
                                   std::vector<quint64>{1}}));
    EXPECT_EQ(desktops.windowsOnDesktops({}), std::vector<qint64>{});

    // The helper as a running application: one record for its three windows, started when its process started.
    LinuxRunningApplications runningApplications;
    const auto running = runningApplications.allRunningApplications();
    ASSERT_EQ(running.size(), 1u) << "openbox owns no client window";
    const platform::RunningApplication& helper = running.front();
    EXPECT_EQ(helper.processIdentifier, pid);
    EXPECT_EQ(helper.localizedName, QStringLiteral("TessaHelper"));
    EXPECT_EQ(helper.activationPolicy, platform::ActivationPolicy::regular);
    EXPECT_FALSE(helper.hidden || helper.terminated);
    ASSERT_TRUE(helper.launchDate.has_value());
    EXPECT_EQ(helper.launchDate, ProcessStat::launchDate(pid));
    EXPECT_LT(std::abs(helper.launchDate->secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_FALSE(runningApplications.hasTerminated(helper));
    platform::RunningApplication earlier = helper;
    earlier.launchDate = helper.launchDate->addSecs(-3600);
    EXPECT_TRUE(runningApplications.hasTerminated(earlier)) << "another process under the same number";

    // Closing every window ends the helper.
    for (const WindowElement& element : elements)
        EXPECT_TRUE(accessibility.pressCloseButton(element));
    ASSERT_TRUE(m_helper.waitForFinished(5000));
    EXPECT_EQ(m_helper.exitCode(), 0);
    EXPECT_TRUE(runningApplications.hasTerminated(helper));
    EXPECT_TRUE(waitFor([&] { return accessibility.windows(pid)->empty(); }));
}

// The maximise toggle on the real desktop: the window manager fills the work area, and the second toggle puts back
// the frame the window had. Focusing the window then brings it back from an iconified state.
TEST_F(DesktopWindowsTest, toggleMaximizeFillsTheWorkAreaAndTogglesBackAndFocusingDeiconifies) {
    m_helper.setProcessChannelMode(QProcess::ForwardedChannels);
    m_helper.start(QStringLiteral(TESSAVANE_WINDOW_HELPER), {QStringLiteral("--type"), QStringLiteral("none"),
                                                             QStringLiteral("--size"), QStringLiteral("300x200")});
    ASSERT_TRUE(m_helper.waitForStarted());
    LinuxPlatform platform;
    std::vector<platform::WindowInfo> listed;
    ASSERT_TRUE(waitFor([&] {
        listed = platform.windows().windowList({true, true});
        return listed.size() == 1 && listed.front().ownerPid == m_helper.processId() &&
               numbers(XDefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW") ==
                   std::vector<long>{static_cast<long>(listed.front().number)};
    })) << listed.size()
        << " windows on screen";
    const auto number = static_cast<quint32>(listed.front().number);
    const QRectF placed = listed.front().bounds;
    const std::vector<long> area = rootNumbers("_NET_WORKAREA");
    ASSERT_GE(area.size(), 4u);
    const QRectF workArea(area[0], area[1], area[2], area[3]);

    actions::KeepAwake keepAwake;
    const auto context =
        actions::ActionContext::of(platform, keepAwake, std::make_shared<actions::MaximizeFrames>(), {}, {});
    const auto frame = [&] { return actions::windowBounds(platform.windows(), number).value_or(QRectF()); };
    actions::toggleMaximizeWindow(context);
    EXPECT_TRUE(waitFor([&] { return frame() == workArea && context.maximizeFrames->maximizedFrames.count(number); }))
        << "frame " << frame().x() << "," << frame().y() << " " << frame().width() << "x" << frame().height();
    EXPECT_EQ(context.maximizeFrames->preMaximizeFrames[number], placed);

    actions::toggleMaximizeWindow(context);
    EXPECT_TRUE(waitFor([&] { return frame() == placed && !context.maximizeFrames->maximizedFrames.count(number); }))
        << "frame " << frame().x() << "," << frame().y() << " " << frame().width() << "x" << frame().height();

    // A window the user sized nearly to the work area counts as maximised, but the window manager never maximised
    // it (openbox maximises one sized to the whole area itself), so the restore changes nothing: the correction gives
    // it, position and size in one go, the frame it had before the program maximised it, or, with that forgotten, a
    // centred frame of 72 % by 75 % of the area.
    const platform::WindowElement element{number};
    const QRectF nearlyFilling = workArea.adjusted(10, 12, -30, -20);
    const double width = std::round(workArea.width() * 0.72);
    const double height = std::round(workArea.height() * 0.75);
    const QRectF centred(std::round(workArea.x() + (workArea.width() - width) / 2),
                         std::round(workArea.y() + (workArea.height() - height) / 2), width, height);
    for (const QRectF& corrected : {placed, centred}) {
        if (corrected == centred)
            context.maximizeFrames->preMaximizeFrames.clear();
        actions::setWindowFrame(platform.accessibilityWindows(), element, nearlyFilling);
        ASSERT_TRUE(waitFor([&] { return frame() == nearlyFilling; }));
        actions::toggleMaximizeWindow(context);
        EXPECT_TRUE(waitFor([&] { return frame() == corrected; }))
            << "frame " << frame().x() << "," << frame().y() << " " << frame().width() << "x" << frame().height();
    }

    // Focusing brings an iconified window back and makes it the active one.
    platform.accessibilityWindows().setMinimized(element, true);
    ASSERT_TRUE(waitFor([&] { return platform.accessibilityWindows().isMinimized(element) == true; }));
    actions::focusWindow(context, static_cast<qint32>(m_helper.processId()), element);
    EXPECT_TRUE(waitFor([&] {
        return platform.accessibilityWindows().isMinimized(element) == false &&
               rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(number)};
    }));
}

} // namespace
} // namespace tessavane::desktop
