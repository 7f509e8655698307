/*
 * Drives toast notifications with a simulated main queue, user defaults and screens, and checks
 * what the fake panel ends up showing. Messages come in either through the free functions, which
 * queue them so that nothing shows before turn(), or through the controller's show(), which acts
 * at once. Time moves only when a test advances the queue: a 0.3 s fade-in, the display time, a
 * 0.3 s fade-out, then the panel is gone. fade.targets records the opacities asked for, so its
 * last entry tells whether a toast is arriving or leaving.
 */
#include "core/feedback/ToastWindowController.h"
#include "core/feedback/Toasts.h"
#include "support/SimTest.h"

#include <thread>

namespace tessavane {
namespace {

using test::FakeToastSurface;

class ToastTest : public test::SimTest {
protected:
    // The setting is off by default, and show() does nothing while it is off.
    ToastTest() { sim().userDefaults().set("showToastNotifications", true); }
    ToastWindowController& controller() { return ToastWindowController::shared(); }
    static Toasts toasts() { return Toasts::shared(); }
    // Asks the controller afresh each time and gives null once a toast has been dismissed, so
    // tests that may find no panel check for that first.
    FakeToastSurface* panel() { return static_cast<FakeToastSurface*>(controller().panel()); }
    void turn() { sim().mainQueue().runUntilIdle(); }
};

TEST_F(ToastTest, FailureTextsAndSymbol) {
    // A missing, an empty and a whitespace-only message must all end in the same fallback text and
    // icon.
    for (const std::optional<QString>& message :
         {std::optional<QString>{}, std::optional<QString>{""}, std::optional<QString>{" \n\t "}}) {
        const qint64 before = controller().toastGeneration();
        showFailureToast(toasts(), message);
        EXPECT_EQ(controller().toastGeneration(), before) << "never during the caller's own turn";
        turn();
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->message, "Action Failed");
        EXPECT_EQ(panel()->iconName, "x.circle.fill");
    }
    // Whitespace around the text is trimmed, and an icon passed along replaces the default one.
    showFailureToast(toasts(), QStringLiteral("  No Wi-Fi\n"), QStringLiteral("wifi"));
    turn();
    EXPECT_EQ(panel()->message, "No Wi-Fi");
    EXPECT_EQ(panel()->iconName, "wifi");
}

TEST_F(ToastTest, SuccessNeedsAMessage) {
    for (const std::optional<QString>& message :
         {std::optional<QString>{}, std::optional<QString>{""}, std::optional<QString>{"  \n"}})
        showSuccessToast(toasts(), message, QStringLiteral("party.popper"));
    // One turn runs whatever the three calls queued, so a count of zero covers them all.
    turn();
    EXPECT_EQ(surfaces().toastsMade, 0);
    showSuccessToast(toasts(), QStringLiteral("  Copied  "));
    turn();
    EXPECT_EQ(panel()->message, "Copied");
    EXPECT_EQ(panel()->iconName, "checkmark.circle.fill");
}

TEST_F(ToastTest, CallableFromAnyThread) {
    const Toasts notices = toasts();
    // join() ends the worker before the queue is run, so the turn on the main thread finds the
    // notice already waiting.
    std::thread([&] { showFailureToast(notices, QStringLiteral("from a worker")); }).join();
    turn();
    EXPECT_EQ(panel()->message, "from a worker");
}

TEST_F(ToastTest, ANoticeQueuedBeforeARelaunchIsShownByTheFreshController) {
    showSuccessToast(toasts(), QStringLiteral("queued"));
    // The queued notice has to survive the restart and find the controller when it runs, not hold
    // on to the one that existed when it was posted.
    restart();
    turn();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->message, "queued");
    EXPECT_EQ(surfaces().toastsMade, 1);
}

TEST_F(ToastTest, PlacedCentredAboveTheBottomOfTheMainScreensVisibleFrame) {
    // The right screen is the main one. Its visible frame starts at x = 1440 and is 1920 wide, so
    // a panel 240 wide begins at 1440 + 960 - 120 = 2280; its y is 100 above the frame's bottom at
    // -130, giving -30.
    sim().screens().setScreens({{"left", QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
                                {"right", QRectF(1440, -200, 1920, 1080), QRectF(1440, -130, 1920, 1050)}});
    sim().screens().setMainScreenIndex(1);
    controller().show("hello", "checkmark.circle.fill");
    EXPECT_EQ(panel()->currentSize, QSizeF(240, 44));
    EXPECT_EQ(panel()->fittingLimit, 1050 - 100) << "no higher than the visible frame above it";
    EXPECT_EQ(panel()->origin, QPointF(1440 + 960 - 120, -130 + 100));
    EXPECT_TRUE(panel()->visible);
    // The fade-in has been asked for, but no time has passed yet.
    EXPECT_EQ(panel()->opacity, 0.0);
    EXPECT_EQ(panel()->fade.targets, std::vector<double>{1.0});

    panel()->fitting = QSizeF(0, 60); // a degenerate measurement keeps the current size
    controller().show("again", "checkmark.circle.fill");
    EXPECT_EQ(panel()->currentSize, QSizeF(240, 44));
}

TEST_F(ToastTest, LifecycleOnTheDisplayTime) {
    controller().show("one", "x.circle.fill");
    auto* p = panel();
    sim().mainQueue().advance(0.3);
    EXPECT_EQ(p->opacity, 1.0);
    // This reaches 3.29 s, just short of the 0.3 s fade-in plus the 3 s display time; the next
    // step reaches 3.31 s, just past it.
    sim().mainQueue().advance(2.99);
    EXPECT_EQ(p->fade.targets.size(), 1u) << "fully visible for the display time after its fade-in";
    sim().mainQueue().advance(0.02);
    EXPECT_EQ(p->fade.targets.back(), 0.0);
    EXPECT_NE(panel(), nullptr);
    EXPECT_TRUE(p->visible);
    sim().mainQueue().advance(0.3);
    EXPECT_EQ(panel(), nullptr);
    turn();
    EXPECT_EQ(surfaces().toastsAlive, 0);
}

TEST_F(ToastTest, SecondToastReusesThePanelAndTheFirstDismissalNeverFires) {
    controller().show("one", "x.circle.fill");
    sim().mainQueue().advance(2.0);
    controller().show("two", "wifi");
    EXPECT_EQ(surfaces().toastsMade, 1);
    EXPECT_EQ(panel()->message, "two");
    EXPECT_EQ(panel()->opacity, 0.0);
    // The second toast came at 2.0 s and is due to fade at 5.3 s. It must still be up at 5.2 s,
    // long after the first one's 3.3 s, and be leaving at 5.4 s.
    sim().mainQueue().advance(3.2); // past the first toast's dismissal
    EXPECT_EQ(panel()->fade.targets.back(), 1.0);
    sim().mainQueue().advance(0.2);
    EXPECT_EQ(panel()->fade.targets.back(), 0.0);
}

TEST_F(ToastTest, ToastDuringFadeOutKeepsThePanel) {
    controller().show("one", "x.circle.fill");
    sim().mainQueue().advance(3.4); // fading out
    ASSERT_EQ(panel()->fade.targets.back(), 0.0);
    controller().show("two", "x.circle.fill");
    // The interrupted fade-out would have ended at 3.6 s. At 3.9 s its completion must not have
    // taken away the panel that now shows the second toast.
    sim().mainQueue().advance(0.5);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->message, "two");
    EXPECT_EQ(surfaces().toastsMade, 1);
    EXPECT_TRUE(panel()->visible);
}

TEST_F(ToastTest, TapDismissesOnlyWhileDismissOnClick) {
    controller().show("one", "x.circle.fill");
    // The setting is read at the tap, not when the toast is shown: the same toast first ignores a
    // tap and then obeys one.
    sim().userDefaults().set("dismissOnClick", false);
    panel()->tap();
    EXPECT_EQ(panel()->fade.targets.size(), 1u);
    sim().userDefaults().set("dismissOnClick", true);
    panel()->tap();
    EXPECT_EQ(panel()->fade.targets.back(), 0.0);
    sim().mainQueue().advance(0.3);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(ToastTest, SettingsDecideWhetherAndHowLong) {
    sim().userDefaults().set("autoDismissTimer", 0);
    controller().show("one", "x.circle.fill");
    sim().mainQueue().advance(0.3);
    EXPECT_EQ(panel()->fade.targets.back(), 0.0) << "fade-out starts 0.3 s after the toast is ordered front";

    // Lets the first toast finish leaving, so the next one starts with its own schedule.
    sim().mainQueue().advance(1);
    sim().userDefaults().set("autoDismissTimer", 3);
    controller().show("shown", "x.circle.fill");
    sim().userDefaults().set("showToastNotifications", false);
    const qint64 generation = controller().toastGeneration();
    controller().show("dropped", "x.circle.fill");
    EXPECT_EQ(controller().toastGeneration(), generation);
    EXPECT_EQ(panel()->message, "shown");
    sim().mainQueue().advance(3.31);
    EXPECT_EQ(panel()->fade.targets.back(), 0.0) << "the toast on screen keeps its own schedule";
}

TEST_F(ToastTest, WithoutAScreenNothingChanges) {
    controller().show("one", "x.circle.fill");
    const qint64 generation = controller().toastGeneration();
    // A toast that cannot be placed must leave the generation alone, so the dismissal already
    // scheduled for the first one still applies: 0.3 + 3 + 0.3 = 3.6 s.
    sim().screens().setScreens({});
    controller().show("two", "wifi");
    EXPECT_EQ(controller().toastGeneration(), generation);
    EXPECT_EQ(panel()->message, "one");
    sim().mainQueue().advance(3.6);
    EXPECT_EQ(panel(), nullptr) << "the toast on screen is still dismissed";
}

} // namespace
} // namespace tessavane
