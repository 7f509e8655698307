// The window and desktop functions against a real window manager: openbox manages windows of the helper program,
// each a process of its own, on the test's X server; the functions are asked for as core asks for them.
#include "platform/linux/LinuxKeyEvents.h"
#include "support/RecordingConsole.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// Xlib's macros clash with other headers, so they come last.
#include "OpenboxTest.h"
#include "X11WindowRequests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

using platform::SystemFunction;

// A helper process that reports its windows and the keys pressed in them.
struct ReportingHelper {
    QProcess process;
    QByteArray output;
    std::vector<Window> windows;

    // The lines written so far that begin with the prefix.
    QStringList lines(const char* prefix) {
        output += process.readAllStandardOutput();
        QStringList found;
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith(prefix))
                found.append(QString::fromLatin1(line));
        return found;
    }
};

class WindowFunctionsTest : public test::OpenboxTest {
protected:
    void TearDown() override {
        for (auto& helper : m_helpers)
            stop(helper->process);
        OpenboxTest::TearDown();
    }

    // Starts a helper with `count` windows and waits until the window manager has framed them all.
    ReportingHelper& startHelper(int count) {
        auto& helper = *m_helpers.emplace_back(std::make_unique<ReportingHelper>());
        helper.process.setProcessChannelMode(QProcess::SeparateChannels);
        helper.process.start(
            QStringLiteral(TESSAVANE_WINDOW_HELPER),
            {QStringLiteral("--count"), QString::number(count), QStringLiteral("--report"), QStringLiteral("1")});
        EXPECT_TRUE(waitFor([&] {
            helper.process.waitForReadyRead(10);
            return helper.lines("window ").size() == count;
        }));
        for (const QString& line : helper.lines("window "))
            helper.windows.push_back(line.section(QLatin1Char(' '), 1).toULong());
        EXPECT_TRUE(waitFor([&] {
            for (Window window : helper.windows)
                if (!property(window, "_NET_FRAME_EXTENTS"))
                    return false;
            return true;
        }));
        return helper;
    }

    bool perform(SystemFunction function) { return m_keys.performSystemFunction(function, {}); }

    std::optional<long> rootNumber(const char* name) {
        const auto values = property(XDefaultRootWindow(m_display), name);
        return values && !values->empty() ? std::optional<long>(values->front()) : std::nullopt;
    }
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }

    bool isIconified(Window window) {
        const auto state = property(window, "_NET_WM_STATE");
        return state &&
               std::find(state->begin(), state->end(), static_cast<long>(atom("_NET_WM_STATE_HIDDEN"))) != state->end();
    }

    // Activates the window as a pager does; the window manager brings it back from its icon.
    bool activate(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        // Openbox names a window brought back from its icon active before it has mapped it again, and may pass the
        // focus on meanwhile: the window counts as active once it is shown and still active.
        return waitFor([&] {
            XWindowAttributes attributes{};
            return rootNumber("_NET_ACTIVE_WINDOW") == static_cast<long>(window) && !isIconified(window) &&
                   XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
                   rootNumber("_NET_ACTIVE_WINDOW") == static_cast<long>(window);
        });
    }

    // Toggles the window's "above" state as a pager does and waits for the window manager to have done it: it has
    // then handled every request sent before.
    bool windowManagerCaughtUp(Window window) {
        const auto above = [&] {
            const auto state = property(window, "_NET_WM_STATE").value_or(std::vector<long>{});
            return std::find(state.begin(), state.end(), static_cast<long>(atom("_NET_WM_STATE_ABOVE"))) != state.end();
        };
        const bool was = above();
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("_NET_WM_STATE");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = static_cast<long>(atom("_NET_WM_STATE_ABOVE"));
        event.xclient.data.l[3] = 2;
        XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
        return waitFor([&] { return above() != was; });
    }

    // The outer rectangle of the frame around the client, in root coordinates.
    QRect frameOf(Window client) {
        Window child = None;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(m_display, client, XDefaultRootWindow(m_display), 0, 0, &x, &y, &child);
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, client, &attributes);
        const auto extents = property(client, "_NET_FRAME_EXTENTS").value_or(std::vector<long>{0, 0, 0, 0});
        return QRect(x - static_cast<int>(extents[0]), y - static_cast<int>(extents[2]),
                     attributes.width + static_cast<int>(extents[0] + extents[1]),
                     attributes.height + static_cast<int>(extents[2] + extents[3]));
    }

    std::vector<std::unique_ptr<ReportingHelper>> m_helpers;
    testing::RecordingConsole m_console;
    // The windows the hiding functions said they hid.
    std::set<unsigned long> m_hidden;
    LinuxKeyEvents m_keys{m_console,
                          [this](const std::vector<unsigned long>& hid) { m_hidden.insert(hid.begin(), hid.end()); }};
};

TEST_F(WindowFunctionsTest, SwitchesAndRevealsDesktopsWithoutTypingKeys) {
    ReportingHelper& helper = startHelper(1);
    ASSERT_TRUE(activate(helper.windows[0]));
    ASSERT_EQ(rootNumber("_NET_NUMBER_OF_DESKTOPS"), 4);
    ASSERT_EQ(rootNumber("_NET_CURRENT_DESKTOP"), 0);

    // Backward from the first desktop stays there; forward to the last, where forward stays, then back to the first.
    const std::pair<SystemFunction, long> steps[] = {
        {SystemFunction::previousDesktop, 0}, {SystemFunction::nextDesktop, 1},
        {SystemFunction::nextDesktop, 2},     {SystemFunction::nextDesktop, 3},
        {SystemFunction::nextDesktop, 3},     {SystemFunction::previousDesktop, 2},
        {SystemFunction::nextDesktop, 3},     {SystemFunction::previousDesktop, 2},
        {SystemFunction::previousDesktop, 1}, {SystemFunction::previousDesktop, 0},
        {SystemFunction::previousDesktop, 0},
    };
    for (const auto& step : steps) {
        const long desktop = step.second;
        const bool stays = rootNumber("_NET_CURRENT_DESKTOP") == desktop;
        EXPECT_TRUE(perform(step.first));
        // A switch that wrongly went round would come after the function's request; once the window manager has
        // handled a later request of the test's, it has handled that one too.
        if (stays) {
            EXPECT_TRUE(windowManagerCaughtUp(helper.windows[0]));
        }
        EXPECT_TRUE(waitFor([&] { return rootNumber("_NET_CURRENT_DESKTOP") == desktop; })) << desktop;
    }
    EXPECT_TRUE(perform(SystemFunction::revealDesktop));
    EXPECT_TRUE(waitFor([&] { return rootNumber("_NET_SHOWING_DESKTOP") == 1; }));
    EXPECT_TRUE(perform(SystemFunction::revealDesktop));
    EXPECT_TRUE(waitFor([&] { return rootNumber("_NET_SHOWING_DESKTOP") == 0; }));

    // The helper takes keys (the other case shows it) but got none: the reference system's shortcuts are not typed.
    ASSERT_TRUE(activate(helper.windows[0]));
    XSync(m_display, False);
    helper.process.waitForReadyRead(50);
    EXPECT_EQ(helper.lines("key "), QStringList{});
    EXPECT_EQ(m_console.lines().join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(WindowFunctionsTest, ActsOnTheActiveWindowAndItsApplication) {
    ReportingHelper& other = startHelper(1);
    ReportingHelper& active = startHelper(2);
    const Window window = active.windows[1];
    ASSERT_TRUE(activate(window));

    EXPECT_TRUE(perform(SystemFunction::newWindow));
    EXPECT_TRUE(waitFor([&] {
        active.process.waitForReadyRead(10);
        return active.lines("key ").size() >= 2;
    }));
    EXPECT_EQ(active.lines("key ").join(QLatin1Char('\n')),
              QStringLiteral("key %1 Control_L\nkey %1 n Control").arg(window));

    // Filled to the work area and back to the frame it had; then centred in the work area at that size.
    const QRect area(static_cast<int>(property(XDefaultRootWindow(m_display), "_NET_WORKAREA")->at(0)),
                     static_cast<int>(property(XDefaultRootWindow(m_display), "_NET_WORKAREA")->at(1)),
                     static_cast<int>(property(XDefaultRootWindow(m_display), "_NET_WORKAREA")->at(2)),
                     static_cast<int>(property(XDefaultRootWindow(m_display), "_NET_WORKAREA")->at(3)));
    const QRect placed = frameOf(window);
    EXPECT_TRUE(perform(SystemFunction::fillWindow));
    EXPECT_TRUE(waitFor([&] { return frameOf(window) == area; })) << frameOf(window).x() << frameOf(window).width();
    EXPECT_TRUE(perform(SystemFunction::restoreWindow));
    EXPECT_TRUE(waitFor([&] { return frameOf(window) == placed; }));
    // The move carries the client's size as it is: a request with the position alone grows the window under some
    // window managers.
    test::WindowManagerRequests requests;
    XWindowAttributes client{};
    ASSERT_TRUE(XGetWindowAttributes(m_display, window, &client));
    EXPECT_TRUE(perform(SystemFunction::centerWindow));
    std::vector<XClientMessageEvent> moves;
    EXPECT_TRUE(waitFor([&] { return !(moves = requests.take("_NET_MOVERESIZE_WINDOW")).empty(); }));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].data.l[0] & 0xF00, 0xF00) << "x, y, width and height given";
    EXPECT_EQ(moves[0].data.l[3], client.width);
    EXPECT_EQ(moves[0].data.l[4], client.height);
    QRect centred(QPoint(), placed.size());
    centred.moveTopLeft(area.topLeft() +
                        QPoint((area.width() - placed.width()) / 2, (area.height() - placed.height()) / 2));
    EXPECT_TRUE(waitFor([&] { return frameOf(window) == centred; })) << frameOf(window).x() << frameOf(window).y();

    EXPECT_TRUE(perform(SystemFunction::minimizeWindow));
    EXPECT_TRUE(waitFor([&] { return isIconified(window); }));
    EXPECT_FALSE(isIconified(active.windows[0]));

    // Hiding records what it hid; minimising does not.
    EXPECT_TRUE(m_hidden.empty());
    ASSERT_TRUE(activate(window));
    EXPECT_TRUE(perform(SystemFunction::hideOtherApplications));
    EXPECT_TRUE(waitFor([&] { return isIconified(other.windows[0]); }));
    EXPECT_FALSE(isIconified(active.windows[0]) || isIconified(window));
    EXPECT_TRUE(m_hidden.contains(other.windows[0]));
    EXPECT_FALSE(m_hidden.contains(active.windows[0]) || m_hidden.contains(window));
    EXPECT_TRUE(perform(SystemFunction::minimizeAllWindows));
    EXPECT_TRUE(waitFor([&] { return isIconified(active.windows[0]) && isIconified(window); }));
    EXPECT_FALSE(m_hidden.contains(active.windows[0]) || m_hidden.contains(window));

    ASSERT_TRUE(activate(other.windows[0]));
    EXPECT_TRUE(perform(SystemFunction::closeWindow));
    EXPECT_TRUE(other.process.waitForFinished(5000));
    EXPECT_EQ(m_console.lines().join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
} // namespace tessavane::desktop

namespace tessavane::desktop {
namespace {

// A window manager that follows the standard but never iconifies, as tiling ones do: the test keeps the hints one
// keeps (its check window, the clients, the active one and WM_STATE), and nobody takes the requests.
class NonIconifyingWindowManagerTest : public test::OpenboxTest {
protected:
    void SetUp() override { ASSERT_NE(m_display, nullptr); }
    void TearDown() override {
        stop(m_helper.process);
        OpenboxTest::TearDown();
    }
    void setWindows(Window window, const char* name, const std::vector<long>& values, Atom type = XA_WINDOW) {
        XChangeProperty(m_display, window, XInternAtom(m_display, name, False), type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
    }

    ReportingHelper m_helper;
    testing::RecordingConsole m_console;
    LinuxKeyEvents m_keys{m_console, [](const std::vector<unsigned long>&) {}};
};

TEST_F(NonIconifyingWindowManagerTest, theIconifyingFunctionsSayWhatStayedShown) {
    const Window root = XDefaultRootWindow(m_display);
    const Window check = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 0, 0);
    setWindows(root, "_NET_SUPPORTING_WM_CHECK", {static_cast<long>(check)});
    setWindows(check, "_NET_SUPPORTING_WM_CHECK", {static_cast<long>(check)});
    m_helper.process.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                           {QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--report"), "1"});
    ASSERT_TRUE(waitFor([&] {
        m_helper.process.waitForReadyRead(10);
        return m_helper.lines("window ").size() == 2;
    }));
    std::vector<long> windows;
    for (const QString& line : m_helper.lines("window ")) {
        windows.push_back(line.section(QLatin1Char(' '), 1).toLong());
        setWindows(static_cast<Window>(windows.back()), "WM_STATE", {NormalState, None},
                   XInternAtom(m_display, "WM_STATE", False));
    }
    setWindows(root, "_NET_CLIENT_LIST", windows);
    setWindows(root, "_NET_ACTIVE_WINDOW", {windows[1]});
    XSync(m_display, False);

    EXPECT_TRUE(m_keys.performSystemFunction(SystemFunction::minimizeWindow, {}));
    EXPECT_TRUE(m_keys.performSystemFunction(SystemFunction::hideApplication, {}));
    const QStringList expected = {
        QStringLiteral("The window manager did not minimise the window for minimize window."),
        QStringLiteral("The window manager did not minimise 2 windows for hide application."),
    };
    EXPECT_TRUE(waitFor([&] { return m_console.lines() == expected; }))
        << m_console.lines().join(QLatin1Char('\n')).toStdString();
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(m_display, static_cast<Window>(windows[1]), &attributes));
    EXPECT_EQ(attributes.map_state, IsViewable);
}

} // namespace
} // namespace tessavane::desktop
