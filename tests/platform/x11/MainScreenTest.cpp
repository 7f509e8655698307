// The main screen is the display of the active window. Xvfb runs no window manager, so the test plays that part: it
// splits the screen into two RandR monitors, makes a window on the second and names it active on the root window.
#include "core/common/Registry.h"
#include "core/feedback/ToastWindowController.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/EventLoopWaits.h"
#include "ui/shell/QtFeedbackSurfaces.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Xlib's macros clash with other headers, so it comes last.
#include "X11Monitors.h"

#include <X11/Xatom.h>

namespace tessavane {
namespace {

using desktop::testing::waitUntil;

class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest() : m_hands(XOpenDisplay(nullptr)) {}
    ~MainScreenTest() override {
        Registry::instance().reset();
        m_platform.reset();
        if (m_hands)
            XCloseDisplay(m_hands);
    }

    void splitIntoTwoMonitors() { ASSERT_TRUE(test::splitIntoTwoMonitors(m_hands)); }

    void activate(int x, int y) {
        const Window root = XDefaultRootWindow(m_hands);
        const Window window = XCreateSimpleWindow(m_hands, root, x, y, 300, 200, 0, 0, 0);
        XMapWindow(m_hands, window);
        XChangeProperty(m_hands, root, XInternAtom(m_hands, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&window), 1);
        XSync(m_hands, False);
    }

    std::optional<QString> mainScreenName() {
        const auto screen = m_platform->screens().mainScreen();
        return screen ? std::optional(screen->name) : std::nullopt;
    }

    Display* m_hands;
    std::unique_ptr<desktop::LinuxPlatform> m_platform;
};

TEST_F(MainScreenTest, TheActiveWindowsDisplayIsMainAndGetsTheToasts) {
    ASSERT_TRUE(m_hands);
    splitIntoTwoMonitors();
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::screens().size() == 2; }));
    m_platform = std::make_unique<desktop::LinuxPlatform>();
    Registry::instance().install(m_platform.get());
    ui::QtFeedbackSurfaces surfaces(m_platform->screens());
    Registry::instance().provide<FeedbackSurfaceFactory>(&surfaces);
    m_platform->userDefaults().set(QStringLiteral("showToastNotifications"), true);

    EXPECT_EQ(mainScreenName(), QStringLiteral("LEFT")) << "without an active window, the primary";
    activate(900, 300);
    EXPECT_EQ(mainScreenName(), QStringLiteral("RIGHT"));
    EXPECT_EQ(m_platform->screens().mainScreen()->frame, QRectF(720, 0, 720, 900));

    ToastWindowController::shared().show(QStringLiteral("Copied"), QStringLiteral("checkmark"));
    auto* toast = dynamic_cast<QWidget*>(ToastWindowController::shared().panel());
    ASSERT_NE(toast, nullptr);
    const QScreen* right = QGuiApplication::screens().value(1);
    ASSERT_EQ(right->name(), QStringLiteral("RIGHT"));
    EXPECT_TRUE(right->geometry().contains(toast->geometry())) << toast->geometry().x() << "," << toast->geometry().y();

    activate(500, 300); // across both displays, with more of it on the left one
    EXPECT_EQ(mainScreenName(), QStringLiteral("LEFT"));
}

} // namespace
} // namespace tessavane
