/*
 * Follows the overlay window from show() through its fade-in, display time and fade-out until it
 * is released, using a simulated main queue as the clock. isShowing() turns false as soon as the
 * fade-out begins, while window() stays non-null until that fade has finished, so the tests choose
 * between them according to the moment they look at. Showing again before the release must reuse
 * the same window, which the count of overlays made confirms.
 */
#include "core/feedback/VisualOverlayManager.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using test::FakeOverlaySurface;

class VisualOverlayTest : public test::SimTest {
protected:
    // Visual feedback is off by default, and show() makes no window while it is off.
    VisualOverlayTest() { sim().userDefaults().set("showVisualFeedback", true); }
    VisualOverlayManager& overlay() { return VisualOverlayManager::shared(); }
    FakeOverlaySurface* window() { return static_cast<FakeOverlaySurface*>(overlay().window()); }
    // Centred on (0, 900), so half of it lies left of x = 0.
    const QRectF corner{-35, 865, 70, 70};
};

TEST_F(VisualOverlayTest, OffMeansNothingAtAll) {
    sim().userDefaults().set("showVisualFeedback", false);
    overlay().show(corner);
    EXPECT_EQ(surfaces().overlaysMade, 0);
    EXPECT_FALSE(overlay().isShowing());
}

TEST_F(VisualOverlayTest, FadesInStaysTheDisplayTimeAndFadesOut) {
    overlay().show(corner);
    auto* w = window();
    EXPECT_EQ(w->frame, corner) << "kept where it is put, off-screen half included";
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->color, settings::OverlayColor::red);
    sim().mainQueue().advance(0.3);
    EXPECT_EQ(w->opacity(), 1.0);
    // Now at 2.9 s, and at 3.1 s after the next step. The 3 s display time counts from show() and
    // includes the fade-in, unlike that of a toast.
    sim().mainQueue().advance(2.6);
    EXPECT_TRUE(overlay().isShowing());
    sim().mainQueue().advance(0.2);
    EXPECT_FALSE(overlay().isShowing());
    sim().mainQueue().advance(0.3);
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(overlay().window(), nullptr);
    EXPECT_EQ(surfaces().overlaysAlive, 0);
    // The records still hold timers that have fired, so the hide timer can be found by its 3 s
    // delay; its tolerance is 3 / 5 = 0.6.
    const auto timers = sim().mainQueue().timerRecords();
    const auto hide = std::find_if(timers.begin(), timers.end(), [](auto t) { return t.delay == 3.0; });
    ASSERT_NE(hide, timers.end());
    EXPECT_DOUBLE_EQ(hide->tolerance, 0.6);
}

TEST_F(VisualOverlayTest, ToleranceIsAFifthButNeverBelowFiftyMilliseconds) {
    // A fifth of 0.1 s would be 0.02 s, so the floor of 0.05 s applies; a fifth of 10 s is 2 s.
    for (auto [seconds, tolerance] : {std::pair{0.1, 0.05}, std::pair{10.0, 2.0}}) {
        sim().userDefaults().set("visualDismissTimer", seconds);
        overlay().show(corner);
        EXPECT_DOUBLE_EQ(sim().mainQueue().timerRecords().back().tolerance, tolerance);
    }
    sim().userDefaults().set("visualDismissTimer", "5");
    overlay().show(corner);
    EXPECT_DOUBLE_EQ(sim().mainQueue().timerRecords().back().delay, 3.0) << "a text is not a number";
}

TEST_F(VisualOverlayTest, HideDuringTheDisplayTimeFadesAtOnceAndCancelsTheTimer) {
    overlay().show(corner);
    sim().mainQueue().advance(1);
    overlay().hide();
    EXPECT_FALSE(overlay().isShowing());
    EXPECT_EQ(window()->fade.targets.back(), 0.0);
    sim().mainQueue().advance(0.3);
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(overlay().window(), nullptr);
    // Runs past the moment the cancelled timer would have fired.
    sim().mainQueue().advance(5);
    EXPECT_EQ(surfaces().overlaysMade, 1);
}

TEST_F(VisualOverlayTest, ShowDuringFadeOutReusesTheWindow) {
    overlay().show(corner);
    overlay().hide();
    sim().mainQueue().advance(0.1);
    const QRectF zone(670, 830, 100, 70);
    overlay().show(zone);
    // The fade-out was 0.1 s in and would have ended during this step; its completion must not
    // release the reused window.
    sim().mainQueue().advance(0.5);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->frame, zone);
    EXPECT_TRUE(window()->visible);
    EXPECT_EQ(surfaces().overlaysMade, 1);
}

TEST_F(VisualOverlayTest, SecondShowMovesTheWindowAndRestartsTheFullTime) {
    overlay().show(corner);
    sim().mainQueue().advance(2.5);
    overlay().show(QRectF(0, 0, 70, 70));
    // At 5.0 s the first deadline of 3.0 s is long past, but the second show() moved it to 5.5 s,
    // which the later step to 5.6 s crosses.
    sim().mainQueue().advance(2.5);
    EXPECT_TRUE(overlay().isShowing());
    EXPECT_EQ(window()->frame, QRectF(0, 0, 70, 70));
    sim().mainQueue().advance(0.6);
    EXPECT_FALSE(overlay().isShowing());
}

TEST_F(VisualOverlayTest, ColourFollowsTheSettingWithRedForAnythingElse) {
    sim().userDefaults().set("visualOverlayColor", "Purple");
    overlay().show(corner);
    EXPECT_EQ(window()->color, settings::OverlayColor::purple);
    // No show() follows, so the change has to reach the window already on screen.
    sim().userDefaults().set("visualOverlayColor", "Green");
    EXPECT_EQ(window()->color, settings::OverlayColor::green);
    sim().userDefaults().set("visualOverlayColor", "purple");
    EXPECT_EQ(window()->color, settings::OverlayColor::red);
}

TEST_F(VisualOverlayTest, SwitchedOffWhileShownStillLeaves) {
    overlay().show(corner);
    sim().userDefaults().set("showVisualFeedback", false);
    // This show() is ignored and must leave the frame and the running hide timer as they were.
    overlay().show(QRectF(0, 0, 1, 1));
    EXPECT_EQ(window()->frame, corner);
    sim().mainQueue().advance(3.6);
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(overlay().window(), nullptr);
}

} // namespace
} // namespace tessavane
