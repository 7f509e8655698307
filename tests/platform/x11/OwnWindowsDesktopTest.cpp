// The program's own windows under a real window manager: openbox frames them on the test's X server and closes them
// as the user does, while the program itself runs on the simulated desktop.
#include "core/app/WindowManager.h"
#include "core/tools/color/ColorHistoryManager.h"
#include "core/tools/color/FloatingPickerPanel.h"
#include "core/tools/panels/FloatingPanel.h"
#include "core/tools/textcapture/FloatingExtractorPanel.h"
#include "core/tools/textcapture/TextExtractorManager.h"
#include "platform/linux/x11/WindowCloseRequests.h"
#include "support/SimTest.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtFeedbackSurfaces.h"
#include "ui/shell/ScreenFactory.h"
#include "ui/tools/panels/FloatingToolWindow.h"
#include "ui/views/MainWindowSheets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// Xlib's macros clash with other headers, so they come last.
#include "WindowManagerReady.h"
#include "X11WindowRequests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tessavane::ui {
namespace {

using Modal = WindowManager::ActiveModal;

class OwnWindowsDesktopTest : public test::SimTest {
protected:
    void SetUp() override {
        ASSERT_NE(m_display, nullptr);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(m_windowManager.waitForStarted()) << "openbox is missing (scripts/setup installs it)";
        ASSERT_TRUE(test::waitUntilWindowManagerManages(m_display));
    }
    void TearDown() override {
        m_windowManager.terminate();
        if (!m_windowManager.waitForFinished(2000))
            m_windowManager.kill();
        m_windowManager.waitForFinished(1000);
        XCloseDisplay(m_display);
    }

    // Polls, taking the program's events and its simulated queue on the way.
    bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
        const QDeadlineTimer deadline(milliseconds);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            sim().mainQueue().runUntilIdle();
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return true;
    }

    bool isViewable(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    }

    // The window's 32-bit property; empty when it is not set.
    std::vector<long> numbers(Window window, const char* name) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        XSync(m_display, False);
        if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 64, False, AnyPropertyType,
                               &type, &format, &count, &remaining, &data) == Success &&
            data && format == 32)
            values.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
        if (data)
            XFree(data);
        return values;
    }

    QString name(Window window) { return test::netWmName(m_display, window); }

    // Where the window lies on the root window, its decorations included.
    QRect frameOf(Window window) {
        int x = 0;
        int y = 0;
        Window child = None;
        XWindowAttributes attributes{};
        XTranslateCoordinates(m_display, window, XDefaultRootWindow(m_display), 0, 0, &x, &y, &child);
        XGetWindowAttributes(m_display, window, &attributes);
        std::vector<long> extents = numbers(window, "_NET_FRAME_EXTENTS");
        extents.resize(4, 0);
        return QRect(x - static_cast<int>(extents[0]), y - static_cast<int>(extents[2]),
                     attributes.width + static_cast<int>(extents[0] + extents[1]),
                     attributes.height + static_cast<int>(extents[2] + extents[3]));
    }

    // Asks the window manager to close the window, as a task bar or pager does (and as its title bar's close button
    // does, by the same message to the window).
    void closeThroughWindowManager(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_CLOSE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2;
        XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
    }

    bool hasState(Window window, const char* state) {
        const std::vector<long> states = numbers(window, "_NET_WM_STATE");
        return std::count(states.begin(), states.end(), static_cast<long>(XInternAtom(m_display, state, False))) > 0;
    }

    // Asks the window manager to add (1), remove (0) or toggle (2) states of the window, as a pager does.
    void sendState(Window window, long action, const char* first, const char* second = nullptr) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = action;
        event.xclient.data.l[1] = static_cast<long>(XInternAtom(m_display, first, False));
        event.xclient.data.l[2] = second ? static_cast<long>(XInternAtom(m_display, second, False)) : 0;
        event.xclient.data.l[3] = 2;
        XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
    }

    // Toggles the window's "below" state and waits until the window manager has: it has then handled every request
    // sent before.
    bool windowManagerCaughtUp(Window window) {
        const bool was = hasState(window, "_NET_WM_STATE_BELOW");
        sendState(window, 2, "_NET_WM_STATE_BELOW");
        return waitFor([&] { return hasState(window, "_NET_WM_STATE_BELOW") != was; });
    }

    void pointerTo(QPoint point) {
        XTestFakeMotionEvent(m_display, -1, point.x(), point.y(), CurrentTime);
        XFlush(m_display);
    }
    void button(bool down) {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XFlush(m_display);
    }

    Display* m_display = XOpenDisplay(nullptr);
    QProcess m_windowManager;
};

// Qt drops a close request for a window that a modal sheet blocks; the window manager's close still ends the sheet
// and hides the window, and the window comes back on Zones without it.
TEST_F(OwnWindowsDesktopTest, TheWindowManagersCloseEndsTheSheetAndHidesTheMainWindow) {
    WindowManager& manager = WindowManager::shared();
    const platform::BundleInfo bundle;
    MainWindow window(
        manager,
        ScreenFactory(ScreenFactory::Services::of(sim(), PositionScreenServices::shared(), manager, Toasts::shared())),
        [&](Modal modal, QWidget* parent) {
            return makeMainWindowSheet(modal, parent, bundle, sim().launcher(), manager);
        },
        bundle);
    const desktop::WindowCloseRequests closeRequests(window);
    window.show();
    const auto mainWindow = static_cast<Window>(window.winId());
    ASSERT_TRUE(waitFor([&] { return isViewable(mainWindow); }));

    for (const bool titleBarClose : {false, true}) {
        manager.selectedTab.set(SelectedTab::corners);
        manager.activeModal.set(Modal::about);
        QPointer<QDialog> sheet;
        ASSERT_TRUE(waitFor([&] {
            sheet = window.contentView()->sheet();
            return sheet && isViewable(static_cast<Window>(sheet->winId())) && QApplication::activeModalWidget();
        }));
        if (titleBarClose)
            test::sendDeleteWindow(m_display, mainWindow);
        else
            closeThroughWindowManager(mainWindow);
        EXPECT_TRUE(waitFor([&] { return !isViewable(mainWindow) && (!sheet || !sheet->isVisible()); }))
            << "title bar: " << titleBarClose;
        EXPECT_EQ(manager.activeModal.get(), std::nullopt);
        EXPECT_FALSE(manager.isMainWindowVisible.get());

        manager.showMainWindow(std::nullopt);
        ASSERT_TRUE(waitFor([&] { return isViewable(mainWindow); }));
        EXPECT_EQ(manager.selectedTab.get(), SelectedTab::zones);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Zones"));
        EXPECT_EQ(window.contentView()->sheet(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Without a sheet the close takes Qt's own way, to the same end.
    closeThroughWindowManager(mainWindow);
    EXPECT_TRUE(waitFor([&] { return !isViewable(mainWindow); }));
    EXPECT_FALSE(manager.isMainWindowVisible.get());
}

// The three tool panels each open where they cover no other, without a title bar, minimise or maximise, under their
// own names; one the user dragged opens again where it was left.
TEST_F(OwnWindowsDesktopTest, ToolPanelsOpenApartFramelessUnderTheirOwnNames) {
    QtFeedbackSurfaces surfaces(sim().screens());
    tools::FloatingPanel result(sim().mainQueue(), surfaces);
    tools::FloatingPickerPanel colors(sim().mainQueue(), surfaces, tools::ColorHistoryManager::shared(),
                                      sim().pasteboard());
    tools::FloatingExtractorPanel texts(sim().mainQueue(), surfaces,
                                        std::make_shared<tools::TextExtractorManager>(sim().userDefaults()),
                                        sim().pasteboard());
    result.setMessage(QStringLiteral("\nWords: 2"));
    result.show();
    colors.show();
    texts.panel().show();
    const std::vector<FloatingToolPanel*> panels{&result.panel(), &colors.panel(), &texts.panel()};
    const auto windowOf = [](FloatingToolPanel* panel) {
        return static_cast<Window>(dynamic_cast<FloatingToolWindow&>(*panel->surface()).winId());
    };
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(panels.begin(), panels.end(), [&](FloatingToolPanel* panel) {
            const Window window = windowOf(panel);
            return isViewable(window) && numbers(window, "_NET_FRAME_EXTENTS").size() == 4 &&
                   !numbers(window, "_NET_WM_ALLOWED_ACTIONS").empty();
        });
    }));

    const QStringList names{QStringLiteral("Result"), QStringLiteral("Recent Colors"), QStringLiteral("Recent Text")};
    std::vector<QRect> frames;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const Window window = windowOf(panels[i]);
        EXPECT_EQ(name(window), names[static_cast<qsizetype>(i)]);
        EXPECT_EQ(numbers(window, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0})) << "no title bar";
        frames.push_back(frameOf(window));
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " covers " << j;

    // Minimised or maximised from outside (as a task list or pager asks), a panel is back as it was.
    const Window resultWindow = windowOf(panels[0]);
    XIconifyWindow(m_display, resultWindow, XDefaultScreen(m_display));
    const Window colorsWindow = windowOf(panels[1]);
    sendState(colorsWindow, 1, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    ASSERT_TRUE(windowManagerCaughtUp(resultWindow) && windowManagerCaughtUp(colorsWindow));
    EXPECT_TRUE(waitFor([&] { return isViewable(resultWindow) && !hasState(resultWindow, "_NET_WM_STATE_HIDDEN"); }));
    EXPECT_TRUE(waitFor(
        [&] { return frameOf(colorsWindow) == frames[1] && !hasState(colorsWindow, "_NET_WM_STATE_MAXIMIZED_VERT"); }));

    // Dragged by its background (beside the close control, above the text area), the result panel stays where it is
    // left when it opens again, and the panel opening after it keeps clear of it.
    auto& resultPanelWindow = dynamic_cast<FloatingToolWindow&>(*result.panel().surface());
    const QPoint grip = frames[0].topLeft() + QPoint(frames[0].width() / 2, 6);
    pointerTo(grip);
    button(true);
    pointerTo(grip + QPoint(-120, -80));
    pointerTo(grip + QPoint(-240, -150));
    button(false);
    const QRect dragged = frames[0].translated(-240, -150);
    EXPECT_TRUE(waitFor([&] { return frameOf(windowOf(panels[0])) == dragged; }))
        << frameOf(windowOf(panels[0])).x() << "," << frameOf(windowOf(panels[0])).y();

    // Closed by its own control, each one is off screen.
    for (FloatingToolPanel* panel : panels) {
        auto& window = dynamic_cast<FloatingToolWindow&>(*panel->surface());
        const QRect control(window.closeButton()->mapToGlobal(QPoint()), window.closeButton()->size());
        pointerTo(control.center());
        button(true);
        button(false);
        EXPECT_TRUE(waitFor([&] { return !isViewable(windowOf(panel)); }));
    }
    result.show();
    colors.show();
    ASSERT_TRUE(waitFor([&] { return isViewable(windowOf(panels[0])) && isViewable(windowOf(panels[1])); }));
    EXPECT_TRUE(waitFor([&] { return frameOf(windowOf(panels[0])) == dragged; }));
    EXPECT_EQ(resultPanelWindow.pos(), dragged.topLeft());
    EXPECT_FALSE(frameOf(windowOf(panels[0])).intersects(frameOf(windowOf(panels[1]))));
}

} // namespace
} // namespace tessavane::ui
