// The colour sampler on a real X server: a patch of known colour is on screen, the sampler's overlays cover it, and
// the test's own XTest clicks and keys play the user.
#include "platform/linux/LinuxColorSampler.h"
#include "platform/linux/capture/ColorSamplerOverlay.h"
#include "platform/linux/capture/RegionSelector.h"
#include "support/EventLoopWaits.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

#include "ScreenState.h"

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane {
namespace {

using desktop::testing::waitUntil;

// One sampler is used twice in a row, first ended by a click and then by Escape, so the test also
// shows that a finished sampler can be started again. The click at 130,120 falls well inside the
// patch, which covers x 100 to 179 and y 100 to 159.
TEST(ColorSamplerDesktopTest, AClickAnswersThePixelUnderItAndEscapeAnswersNothing) {
    // A connection apart from Qt's, so the faked input reaches the program through the X server.
    // Qt's event loop doesn't flush it, hence the XFlush after each batch of events.
    Display* hands = XOpenDisplay(nullptr);
    ASSERT_NE(hands, nullptr);
    // Bypassing the window manager keeps the patch undecorated and at the exact coordinates set
    // below.
    QWidget patch(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    patch.setGeometry(100, 100, 80, 60);
    patch.setAutoFillBackground(true);
    QPalette palette = patch.palette();
    palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0xCC));
    patch.setPalette(palette);
    patch.show();
    // show() returns before the server has the pixels, so the screen itself is read until the
    // colour is there.
    ASSERT_TRUE(waitUntil([&] { return test::screenPixel(hands, QPoint(130, 120)) == QColor(0x33, 0x66, 0xCC); }));

    desktop::LinuxColorSampler sampler;
    ASSERT_TRUE(sampler.canSample());
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // colour.
    std::optional<std::optional<platform::Color>> answer;
    sampler.sample([&](std::optional<platform::Color> color) { answer = color; });
    ASSERT_FALSE(sampler.overlays().empty());
    // Input sent before the grab is in place could go to another window, and the wait for an
    // answer would then run out.
    ASSERT_TRUE(waitUntil([&] { return test::inputIsGrabbed(hands); }));
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(hands, -1, 130, 120, CurrentTime);
    XTestFakeButtonEvent(hands, 1, True, CurrentTime);
    XTestFakeButtonEvent(hands, 1, False, CurrentTime);
    XFlush(hands);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 3000));
    ASSERT_TRUE(answer->has_value());
    // Components run from 0 to 1: 0x33 is 51, and 51 / 255 gives 0.2; likewise 0.4 for green and
    // 0.8 for blue.
    EXPECT_NEAR((*answer)->red, 0x33 / 255.0, 1e-6);
    EXPECT_NEAR((*answer)->green, 0x66 / 255.0, 1e-6);
    EXPECT_NEAR((*answer)->blue, 0xCC / 255.0, 1e-6);
    EXPECT_TRUE(sampler.overlays().empty());

    // Without the reset, the first answer would satisfy the next wait at once.
    answer.reset();
    sampler.sample([&](std::optional<platform::Color> color) { answer = color; });
    ASSERT_TRUE(waitUntil([&] { return test::inputIsGrabbed(hands); }));
    // XTest takes key codes, which depend on the server's keyboard map, so the keysym is looked
    // up.
    const KeyCode escape = XKeysymToKeycode(hands, XK_Escape);
    XTestFakeKeyEvent(hands, escape, True, CurrentTime);
    XTestFakeKeyEvent(hands, escape, False, CurrentTime);
    XFlush(hands);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 3000));
    EXPECT_FALSE(answer->has_value());
    XCloseDisplay(hands);
}

// Both hold the program's keyboard and pointer: the one opened second is refused, so that closing it never leaves
// the first on screen without them.
TEST(ColorSamplerDesktopTest, ASamplerAndARegionSelectionAreNeverOpenTogether) {
    Display* hands = XOpenDisplay(nullptr);
    ASSERT_NE(hands, nullptr);
    std::optional<std::optional<desktop::SelectedRegion>> region;
    ASSERT_TRUE(desktop::RegionSelector::start([&](std::optional<desktop::SelectedRegion> selected) {
                    region = std::move(selected);
                }).ok());
    ASSERT_TRUE(waitUntil([&] { return test::inputIsGrabbed(hands); }));
    desktop::LinuxColorSampler sampler;
    std::optional<std::optional<platform::Color>> answer;
    sampler.sample([&](std::optional<platform::Color> color) { answer = color; });
    // The refused sampler puts up no overlay, yet its callback still runs with no colour, so a
    // caller isn't left waiting.
    EXPECT_TRUE(sampler.overlays().empty());
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 3000));
    EXPECT_FALSE(answer->has_value());

    // The selection still has the keyboard: Escape ends it.
    const KeyCode escape = XKeysymToKeycode(hands, XK_Escape);
    XTestFakeKeyEvent(hands, escape, True, CurrentTime);
    XTestFakeKeyEvent(hands, escape, False, CurrentTime);
    XFlush(hands);
    ASSERT_TRUE(waitUntil([&] { return region.has_value(); }, 3000));
    EXPECT_FALSE(region->has_value());
    EXPECT_FALSE(desktop::RegionSelector::isOpen());

    answer.reset();
    sampler.sample([&](std::optional<platform::Color> color) { answer = color; });
    // Now the other way round: the sampler is open first and the selection's start must fail.
    ASSERT_FALSE(sampler.overlays().empty());
    EXPECT_FALSE(desktop::RegionSelector::start([](const std::optional<desktop::SelectedRegion>&) {}).ok());
    ASSERT_TRUE(waitUntil([&] { return test::inputIsGrabbed(hands); }));
    XTestFakeKeyEvent(hands, escape, True, CurrentTime);
    XTestFakeKeyEvent(hands, escape, False, CurrentTime);
    XFlush(hands);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 3000));
    // The refused start left no selection behind once the sampler closed.
    EXPECT_FALSE(desktop::RegionSelector::isOpen());
    XCloseDisplay(hands);
}

} // namespace
} // namespace tessavane
