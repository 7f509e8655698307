// The application switcher on the real desktop: openbox manages the helper program's windows on the test's X server,
// and the switcher's panel is the recording double (the views come later).
#include "core/tools/AppSwitcherManager.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/FakeSwitcherPanel.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

// Xlib's macros clash with other headers, so it comes last.
#include "OpenboxTest.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

using platform::RunningApplication;

class SwitcherDesktopTest : public test::OpenboxTest {
protected:
    void SetUp() override {
        OpenboxTest::SetUp();
        m_platform = std::make_unique<LinuxPlatform>();
        m_panels = std::make_unique<test::FakeSwitcherPanelFactory>(m_platform->mainQueue(), m_platform->screens());
        m_manager = tools::AppSwitcherManager::create(*m_platform, *m_panels,
                                                      std::make_shared<tools::AppIconCache>(m_platform->workspace()));
    }
    void TearDown() override {
        m_manager.reset();
        for (auto& helper : m_helpers)
            stop(*helper);
        m_panels.reset();
        m_platform.reset();
        OpenboxTest::TearDown();
    }

    // A helper with one normal window of its own class; its pid.
    qint64 startHelper(const QString& windowClass) {
        auto& helper = *m_helpers.emplace_back(std::make_unique<QProcess>());
        helper.setProcessChannelMode(QProcess::ForwardedChannels);
        helper.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                     {QStringLiteral("--class"), windowClass, QStringLiteral("--type"), QStringLiteral("normal")});
        EXPECT_TRUE(helper.waitForStarted());
        return helper.processId();
    }
    // The helper's client window, once the window manager manages it.
    Window windowOf(qint64 pid) {
        Window found = None;
        EXPECT_TRUE(waitFor([&] {
            for (const long window : rootNumbers("_NET_CLIENT_LIST"))
                if (property(static_cast<Window>(window), "_NET_WM_PID") == std::vector<long>{static_cast<long>(pid)})
                    found = static_cast<Window>(window);
            return found != None;
        }));
        return found;
    }
    void sendToDesktop(Window window, long desktop) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_WM_DESKTOP", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = desktop;
        event.xclient.data.l[1] = 2;
        XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
    }
    std::optional<RunningApplication> listed(qint64 pid) {
        for (const auto& application : m_manager->runningApps.get())
            if (application.processIdentifier == pid)
                return application;
        return std::nullopt;
    }

    std::unique_ptr<LinuxPlatform> m_platform;
    std::unique_ptr<test::FakeSwitcherPanelFactory> m_panels;
    std::shared_ptr<tools::AppSwitcherManager> m_manager;
    std::vector<std::unique_ptr<QProcess>> m_helpers;
};

TEST_F(SwitcherDesktopTest, groupsByDesktopSwitchesAcrossDesktopsAndQuits) {
    const qint64 first = startHelper(QStringLiteral("HelperOne"));
    const qint64 second = startHelper(QStringLiteral("HelperTwo"));
    windowOf(first);
    const Window secondWindow = windowOf(second);
    // Its only window is minimised on the other desktop.
    m_platform->accessibilityWindows().setMinimized({static_cast<qint64>(secondWindow)}, true);
    ASSERT_TRUE(waitFor(
        [&] { return m_platform->accessibilityWindows().isMinimized({static_cast<qint64>(secondWindow)}) == true; }));
    sendToDesktop(secondWindow, 1);
    ASSERT_TRUE(waitFor([&] { return property(secondWindow, "_NET_WM_DESKTOP") == std::vector<long>{1}; }));

    m_manager->refresh();
    const auto& groups = m_manager->spaceGroups.get();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].spaceName, "Desktop 1");
    EXPECT_TRUE(groups[0].isCurrent);
    ASSERT_EQ(groups[0].apps.size(), 1u);
    EXPECT_EQ(groups[0].apps[0].processIdentifier, first);
    EXPECT_EQ(groups[1].spaceName, "Desktop 2");
    EXPECT_FALSE(groups[1].isCurrent);
    ASSERT_EQ(groups[1].apps.size(), 1u);
    EXPECT_EQ(groups[1].apps[0].processIdentifier, second);

    // Switching to it makes that window the active one.
    const auto secondApp = listed(second);
    ASSERT_TRUE(secondApp);
    m_manager->switchToApp(*secondApp);
    EXPECT_TRUE(waitFor([&] {
        return rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(secondWindow)} &&
               rootNumbers("_NET_CURRENT_DESKTOP") == std::vector<long>{1};
    })) << "desktop "
        << rootNumbers("_NET_CURRENT_DESKTOP").size();
    EXPECT_FALSE(m_manager->isVisible.get());

    // Closing the first quits it; its end reaches the switcher through the workspace.
    m_manager->refresh();
    const auto toClose = listed(first);
    ASSERT_TRUE(toClose);
    m_manager->recordActivation(first);
    m_manager->closeApp(*toClose);
    EXPECT_TRUE(waitFor([&] { return m_helpers[0]->state() == QProcess::NotRunning; }));
    EXPECT_TRUE(waitFor([&] {
        const auto& mru = m_manager->mruPIDs();
        return std::find(mru.begin(), mru.end(), first) == mru.end();
    }));
}

TEST_F(SwitcherDesktopTest, escapeTypedElsewhereAndARightClickOutsideHideThePanel) {
    const qint64 helper = startHelper(QStringLiteral("HelperOne"));
    windowOf(helper);
    ASSERT_TRUE(m_platform->eventMonitors().isTrustedForAccessibility());

    m_manager->showPanel();
    ASSERT_TRUE(m_manager->isVisible.get());
    const KeyCode escape = XKeysymToKeycode(m_display, XK_Escape);
    XTestFakeKeyEvent(m_display, escape, True, CurrentTime);
    XTestFakeKeyEvent(m_display, escape, False, CurrentTime);
    XFlush(m_display);
    EXPECT_TRUE(waitFor([&] { return !m_manager->isVisible.get(); }));

    m_manager->showPanel();
    ASSERT_TRUE(m_manager->isVisible.get());
    XTestFakeMotionEvent(m_display, 0, 3, 3, CurrentTime);
    XTestFakeButtonEvent(m_display, 3, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 3, False, CurrentTime);
    XFlush(m_display);
    EXPECT_TRUE(waitFor([&] { return !m_manager->isVisible.get(); }));
}

} // namespace
} // namespace tessavane::desktop
