// The main screen is the display of the active window. Xvfb runs no window manager, so the test plays that part: it
// splits the screen into two RandR monitors, makes a window on the second and names it active on the root window.
#include "core/common/Registry.h"
#include "core/feedback/ToastWindowController.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/EventLoopWaits.h"
#include "ui/feedback/QtFeedbackSurfaces.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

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

    /// LEFT (the primary, taking over the server's one output) and RIGHT, side by side on the 1440×900 screen.
    void splitIntoTwoMonitors() {
        const Window root = XDefaultRootWindow(m_hands);
        XRRScreenResources* resources = XRRGetScreenResources(m_hands, root);
        ASSERT_TRUE(resources && resources->noutput > 0);
        RROutput output = resources->outputs[0];
        XRRMonitorInfo left{};
        left.name = XInternAtom(m_hands, "LEFT", False);
        left.primary = True;
        left.width = 720;
        left.height = 900;
        left.mwidth = 190;
        left.mheight = 240;
        left.noutput = 1;
        left.outputs = &output;
        XRRSetMonitor(m_hands, root, &left);
        XRRFreeScreenResources(resources);
        XRRMonitorInfo right = left;
        right.name = XInternAtom(m_hands, "RIGHT", False);
        right.primary = False;
        right.x = 720;
        right.noutput = 0;
        right.outputs = nullptr;
        XRRSetMonitor(m_hands, root, &right);
        XSync(m_hands, False);
    }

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
