// The window list against a real window manager: openbox manages windows of the helper program, each a process of
// its own, on the test's X server.
#include "platform/linux/LinuxWindows.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

// Xlib's macros clash with other headers, so it comes last.
#include "OpenboxTest.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {
namespace {

using platform::WindowInfo;
using platform::WindowListQuery;

class WindowListTest : public test::OpenboxTest {
protected:
    void TearDown() override {
        for (auto& helper : m_helpers)
            stop(*helper);
        OpenboxTest::TearDown();
    }

    QProcess& startHelper(const QStringList& arguments) {
        auto& helper = m_helpers.emplace_back(std::make_unique<QProcess>());
        helper->setProcessChannelMode(QProcess::ForwardedChannels);
        helper->start(QStringLiteral(TESSAVANE_WINDOW_HELPER), arguments);
        return *helper;
    }

    // The helper's window, once the window manager manages and shows it with its frame.
    std::optional<WindowInfo> managedWindowOf(qint64 pid) {
        for (const WindowInfo& window : m_windows.windowList({}))
            if (window.ownerPid == pid && window.onScreen &&
                property(static_cast<Window>(window.number), "_NET_FRAME_EXTENTS"))
                return window;
        return std::nullopt;
    }

    // The outer rectangle of the frame the window manager put around the client: the root's child holding it.
    QRectF frameOf(Window client) {
        Window window = client;
        for (;;) {
            Window root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned count = 0;
            XQueryTree(m_display, window, &root, &parent, &children, &count);
            if (children)
                XFree(children);
            if (parent == root || parent == None)
                break;
            window = parent;
        }
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, window, &attributes);
        const int border = attributes.border_width;
        return QRectF(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
    }

    std::vector<std::unique_ptr<QProcess>> m_helpers;
    LinuxWindows m_windows;
};

TEST_F(WindowListTest, describesAnotherProcesssWindowsFrontToBack) {
    QProcess& background = startHelper({QStringLiteral("--type"), QStringLiteral("desktop"), QStringLiteral("--title"),
                                        QStringLiteral("Backdrop"), QStringLiteral("--size"), QStringLiteral("320x200"),
                                        QStringLiteral("--net-name"), QStringLiteral("0")});
    ASSERT_TRUE(background.waitForStarted());
    ASSERT_TRUE(waitFor([&] {
        const auto windows = m_windows.windowList({});
        return std::any_of(windows.begin(), windows.end(),
                           [&](const WindowInfo& window) { return window.ownerPid == background.processId(); });
    }));
    QProcess& notes = startHelper({QStringLiteral("--class"), QStringLiteral("TessaNotes"), QStringLiteral("--title"),
                                   QStringLiteral("Notes — draft ✓"), QStringLiteral("--opacity"),
                                   QStringLiteral("0.5"), QStringLiteral("--size"), QStringLiteral("300x200")});
    ASSERT_TRUE(notes.waitForStarted());
    std::optional<WindowInfo> window;
    ASSERT_TRUE(waitFor([&] { return (window = managedWindowOf(notes.processId())).has_value(); }));

    EXPECT_EQ(window->title, QStringLiteral("Notes — draft ✓"));
    EXPECT_EQ(window->ownerName, QStringLiteral("TessaNotes")) << "the class, without a resolver";
    EXPECT_EQ(window->layer, 0) << "untyped";
    EXPECT_FALSE(window->desktopElement);
    ASSERT_TRUE(window->alpha.has_value());
    EXPECT_NEAR(*window->alpha, 0.5, 1e-6);
    // The frame is the client grown by the extents the window manager announces, and matches the frame it drew.
    const auto extents = property(static_cast<Window>(window->number), "_NET_FRAME_EXTENTS");
    ASSERT_EQ(extents->size(), 4u);
    EXPECT_GT((*extents)[2], 0) << "openbox draws a title bar";
    EXPECT_EQ(window->bounds.size(), QSizeF(300 + (*extents)[0] + (*extents)[1], 200 + (*extents)[2] + (*extents)[3]));
    EXPECT_EQ(window->bounds, frameOf(static_cast<Window>(window->number)));

    // Front to back: the application window above the desktop; the desktop element goes with its query.
    const auto all = m_windows.windowList({});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].number, window->number);
    EXPECT_EQ(all[1].ownerPid, background.processId());
    EXPECT_TRUE(all[1].desktopElement);
    EXPECT_NE(all[1].layer, 0);
    EXPECT_EQ(all[1].title, QStringLiteral("Backdrop")) << "WM_NAME, without a _NET_WM_NAME";
    const auto applications = m_windows.windowList({.onScreenOnly = true, .excludeDesktopElements = true});
    ASSERT_EQ(applications.size(), 1u);
    EXPECT_EQ(applications[0], *window);
    EXPECT_EQ(m_windows.window(window->number), window);
    EXPECT_EQ(m_windows.window(static_cast<qint64>(XDefaultRootWindow(m_display))), std::nullopt) << "not a client";

    // The helper leaves when asked to close its window; its window leaves the list.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = static_cast<Window>(window->number);
    close.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    XSendEvent(m_display, static_cast<Window>(window->number), False, NoEventMask, &close);
    XFlush(m_display);
    ASSERT_TRUE(notes.waitForFinished(3000));
    EXPECT_EQ(notes.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return !m_windows.window(window->number).has_value(); }));
}

} // namespace
} // namespace tessavane::desktop
