// The screen saver and display sleep on the test's own X server: the saver is the X screen saver, display sleep is
// DPMS (which Xvfb lacks: then the console says so, and the action, which never reports, shows nothing).
#include "core/actions/CornerAction.h"
#include "core/common/Registry.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/CapturedStandardError.h"
#include "support/EventLoopWaits.h"

#include <gtest/gtest.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>

namespace tessavane::desktop {
namespace {

TEST(DisplayFunctionsTest, screenSaverStartsTheXScreenSaverAndDisplaySleepIsDpms) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto saverState = [&] {
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        XScreenSaverQueryInfo(display, XDefaultRootWindow(display), info);
        const int state = info->state;
        XFree(info);
        return state;
    };
    ASSERT_EQ(saverState(), ScreenSaverOff);

    LinuxPlatform platform;
    NoFeedbackSurfaces surfaces;
    Registry::instance().install(&platform);
    Registry::instance().provide<FeedbackSurfaceFactory>(&surfaces);

    CornerAction::find(QStringLiteral("screenSaver"))->perform(actions::ActionContext::shared(), std::nullopt);
    EXPECT_TRUE(testing::waitUntil([&] { return saverState() == ScreenSaverOn; }));

    int eventBase = 0;
    int errorBase = 0;
    const bool hasDpms = DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display);
    const auto displaysOff = [&] {
        CARD16 level = 0;
        BOOL enabled = False;
        return DPMSInfo(display, &level, &enabled) && enabled && level == DPMSModeOff;
    };
    const QString console = QString::fromUtf8(testing::captureStandardError([&] {
        CornerAction::find(QStringLiteral("sleepDisplay"))->perform(actions::ActionContext::shared(), std::nullopt);
        if (hasDpms)
            testing::waitUntil(displaysOff);
        else
            testing::runEventLoopFor(50); // for the console line, which has nothing else to wait on
    }));
    if (hasDpms) {
        EXPECT_TRUE(displaysOff());
    } else {
        EXPECT_TRUE(console.contains(QStringLiteral("The X display has no DPMS, needed for display sleep.")))
            << console.toStdString();
    }
    Registry::instance().reset();
    XCloseDisplay(display);
}

} // namespace
} // namespace tessavane::desktop
