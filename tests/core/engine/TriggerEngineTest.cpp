/*
 * Drives the whole trigger engine through simulated pointer, modifier, application, session and
 * preference changes, and checks which positions fire, when, and which event monitors are
 * installed. A test usually sets preferences, calls start() with its sets, moves the pointer and
 * then reads fired(), which hands out each opened address once. Settling runs the queued work but
 * leaves a pending delay waiting, so delays pass only through advance(). Whether the overlay shows
 * stands in for whether a hover is under way.
 */
#include "EngineTestSupport.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/feedback/VisualOverlayManager.h"

namespace tessavane {
namespace {

using platform::EventType;
using platform::SessionEvent;

class TriggerEngineTest : public test::EngineTest {
protected:
    // Set before start() is called, because many tests read the state of a hover from the overlay.
    TriggerEngineTest() { sim().userDefaults().set("showVisualFeedback", true); }
    bool overlayShowing() { return VisualOverlayManager::shared().isShowing(); }
    /// The tolerance of the last timer asked for with this delay.
    double toleranceOf(double delay) {
        // Searches from the newest record back, since several visits may have asked for the same
        // delay. Comparing doubles exactly works because tests pass the very value they stored as
        // the preference.
        const auto records = sim().mainQueue().timerRecords();
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->delay == delay)
                return it->tolerance;
        // No timer had this delay; a negative tolerance matches none of the expected values, so
        // the calling check fails.
        return -1;
    }
};

TEST_F(TriggerEngineTest, HoverWithoutDelayFiresOncePerVisit) {
    start({firingSet("g", {C::topLeft, C::topRight})});
    moveTo(farAway);
    EXPECT_TRUE(fired().isEmpty());
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"g/topLeft"});
    EXPECT_TRUE(overlayShowing());
    // (8, 892) is still inside the 70 point square around the corner, so the visit goes on and
    // must not fire twice.
    moveTo(topLeft + QPointF(3, -3)); // resting or moving inside
    EXPECT_TRUE(fired().isEmpty());
    moveTo(topRight); // straight to another position
    EXPECT_EQ(fired(), QStringList{"g/topRight"});
    moveTo(farAway);
    EXPECT_FALSE(overlayShowing());
    moveTo(topRight);
    EXPECT_EQ(fired(), QStringList{"g/topRight"}) << "leaving and re-entering fires again";
}

TEST_F(TriggerEngineTest, ADragIsNotAHover) {
    start({firingSet("g", {C::topLeft})});
    moveTo(farAway);
    // Each round enters the corner, moves within it and leaves again with the button held, so the
    // next kind of drag starts from outside.
    for (auto dragged : {EventType::leftMouseDragged, EventType::rightMouseDragged, EventType::otherMouseDragged}) {
        input().dragPointer(topLeft, dragged);
        settle();
        input().dragPointer(topLeft + QPointF(2, -2), dragged);
        settle();
        EXPECT_TRUE(fired().isEmpty());
        EXPECT_FALSE(overlayShowing());
        input().dragPointer(farAway, dragged);
        settle();
    }
    // This drag ends inside the corner. As drags do not count as a visit, the plain move that
    // follows is the first hover there and fires.
    input().dragPointer(topLeft);
    settle();
    moveTo(topLeft + QPointF(1, 0)); // released, then moved inside the corner
    EXPECT_EQ(fired(), QStringList{"g/topLeft"});
}

TEST_F(TriggerEngineTest, ModifierRules) {
    start({firingSet("plain", {C::topLeft}),
           firingSet("cmd", {C::topRight}, ActivationTrigger::hover, ModifierKey::command),
           firingSet("caps", {C::bottomLeft}, ActivationTrigger::hover, ModifierKey::capsLock)});
    struct Case {
        std::uint64_t flags;
        QPointF where;
        QStringList fires;
    };
    // The held modifiers must match exactly. Command with Option or Shift does not fire the
    // Command set, and Caps Lock counts as a modifier too: it silences the plain set and fires the
    // one that asks for it.
    const Case cases[] = {
        {none, topLeft, {"plain/topLeft"}},    {capsLock, topLeft, {}},
        {command, topRight, {"cmd/topRight"}}, {command | option, topRight, {}},
        {command | shift, topRight, {}},       {capsLock, bottomLeft, {"caps/bottomLeft"}},
        {capsLock | shift, bottomLeft, {}},    {none, bottomLeft, {}},
    };
    for (const Case& c : cases) {
        hold(c.flags);
        // Ends the hover left by the previous case, so that each case is a new visit. The
        // modifiers are set first because they decide whether pointer moves are watched at all.
        moveTo(farAway);
        moveTo(c.where);
        EXPECT_EQ(fired(), c.fires) << std::hex << c.flags << " at " << c.where.x() << "," << c.where.y();
    }
}

TEST_F(TriggerEngineTest, HoverMonitorsFollowTheHeldModifier) {
    start({firingSet("cmd", {C::topRight}, ActivationTrigger::hover, ModifierKey::command)});
    EXPECT_EQ(monitors(EventType::mouseMoved), 0) << "a Command set needs the pointer only while Command is held";
    // The modifier itself has to be watched all the time, or the engine would not learn that
    // Command went down. The count adds up both kinds of monitor.
    EXPECT_EQ(monitors(EventType::flagsChanged), 2);
    hold(command);
    EXPECT_EQ(monitors(EventType::mouseMoved), 2);
    hold(command | option);
    EXPECT_EQ(monitors(EventType::mouseMoved), 0);
}

// Both sets hover without a modifier, so both match and the order of the list decides. The engine
// settles on the set first and looks at rectangles second; it does not fall through to a later set
// that has the position.
TEST_F(TriggerEngineTest, FirstMatchingSetWinsAndOnlyItsRectanglesCount) {
    start({firingSet("first", {C::topLeft}), firingSet("second", {C::topLeft, C::topRight})});
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"first/topLeft"});
    moveTo(topRight); // only the second set has this corner: the hover resets instead
    EXPECT_TRUE(fired().isEmpty());
    EXPECT_FALSE(overlayShowing());
}

// The front application's own sets replace the global ones as a whole, whatever their trigger.
// With only a click set left, pointer moves are not even monitored.
TEST_F(TriggerEngineTest, AnApplicationsOwnClickSetHidesTheGlobalHoverSets) {
    start({firingSet("global", {C::topLeft}),
           firingSet("editor", {C::topLeft}, ActivationTrigger::click, {}, QStringLiteral("org.editor"))});
    sim().runningApplications().bringToFront(app("org.editor"));
    settle();
    EXPECT_EQ(monitors(EventType::mouseMoved), 0);
    moveTo(topLeft);
    EXPECT_TRUE(fired().isEmpty());
    clickAt(topLeft);
    EXPECT_EQ(fired(), QStringList{"editor/topLeft"});
    // The pointer has not left the corner, but the rule of one fire per visit belongs to hovering
    // and not to clicks.
    clickAt(topLeft);
    EXPECT_EQ(fired(), QStringList{"editor/topLeft"}) << "every click fires";
    sim().runningApplications().bringToFront(app("org.other"));
    settle();
    moveTo(farAway);
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"global/topLeft"});
}

TEST_F(TriggerEngineTest, ClickOutsideTheClickSetsRectanglesEndsAHover) {
    start({firingSet("clicks", {C::bottomLeft}, ActivationTrigger::click), firingSet("hovers", {C::topLeft})});
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"hovers/topLeft"});
    // The click lands where the pointer rests, at the top left, while the click set only has the
    // bottom left.
    input().click();
    settle();
    EXPECT_FALSE(overlayShowing());
    moveTo(topLeft + QPointF(1, 0));
    EXPECT_EQ(fired(), QStringList{"hovers/topLeft"}) << "the hover ended, so the next move is a new visit";
}

// A tray at the top right puts the program's own icon inside the corner's rectangle.
TEST_F(TriggerEngineTest, TheTrayIconIsNeverPartOfACorner) {
    // The icon covers x from 1416 and y from 876, the corner's square x from 1405 and y from 865.
    // So (1430, 890) lies in both, and (1410, 870) only in the square.
    sim().trayIcon().setGeometry(QRectF(1416, 876, 24, 24));
    const QPointF onIcon{1430, 890};
    const QPointF besideIcon{1410, 870};
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("hovers", {C::topRight}), firingSet("clicks", {C::topRight}, ActivationTrigger::click)});
    ASSERT_TRUE(sim().trayIcon().isShown());

    moveTo(onIcon);
    clickAt(onIcon);
    // Two seconds outlast the one second delay, so a fire that was merely waiting would show up
    // here.
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty()) << "neither hovering nor clicking on the icon fires";
    EXPECT_FALSE(overlayShowing());

    moveTo(besideIcon);
    EXPECT_TRUE(overlayShowing());
    // Half of the delay, so the fire is still pending when the pointer reaches the icon.
    sim().mainQueue().advance(0.5);
    moveTo(onIcon);
    EXPECT_FALSE(overlayShowing()) << "reaching the icon ends the hover";
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty());

    moveTo(besideIcon);
    sim().mainQueue().advance(0.5);
    // Warping sends no move event, so the hover is not ended and its timer still runs out. The
    // position must therefore be looked up again at that moment.
    input().warpPointer(onIcon); // no event on the way: the fire itself looks again
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty());

    // Leaves the corner first, so that the next entry is a new visit whatever the refused fire
    // left behind.
    moveTo(farAway);
    moveTo(besideIcon);
    sim().mainQueue().advance(1.1);
    EXPECT_EQ(fired(), QStringList{"hovers/topRight"}) << "the rest of the corner still fires";

    // The geometry stays as it was; only the preference hides the icon, and the same point then
    // fires.
    sim().userDefaults().set("showMenuBarExtra", false);
    settle();
    moveTo(farAway);
    moveTo(onIcon);
    sim().mainQueue().advance(1.1);
    EXPECT_EQ(fired(), QStringList{"hovers/topRight"}) << "a hidden icon takes no room";
}

TEST_F(TriggerEngineTest, DelayToleranceAndRestingDuringTheDelay) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("g", {C::topLeft})});
    moveTo(topLeft);
    EXPECT_TRUE(fired().isEmpty());
    EXPECT_TRUE(overlayShowing()) << "the overlay shows at once";
    // The tolerance is a fifth of the delay here.
    EXPECT_DOUBLE_EQ(toleranceOf(1.0), 0.2);
    sim().mainQueue().advance(0.6);
    moveTo(topLeft + QPointF(2, 0)); // moving inside does not restart the delay
    // 0.6 + 0.41 = 1.01 seconds after entering, just past the delay. Had the move inside restarted
    // it, the fire would not be due before 1.6.
    sim().mainQueue().advance(0.41);
    EXPECT_EQ(fired(), QStringList{"g/topLeft"});
    sim().mainQueue().advance(5);
    moveTo(topLeft + QPointF(1, 0)); // still the same visit
    sim().mainQueue().advance(5);
    EXPECT_TRUE(fired().isEmpty());

    sim().userDefaults().set("delayTimer", 0.02);
    moveTo(farAway);
    moveTo(topLeft);
    // A fifth of 0.02 would be 0.004, but the timer gets 0.01, so very short delays do not follow
    // the same share.
    EXPECT_DOUBLE_EQ(toleranceOf(0.02), 0.01);
}

TEST_F(TriggerEngineTest, LeavingDuringTheDelayCancelsTheFire) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("g", {C::topLeft})});
    moveTo(topLeft);
    sim().mainQueue().advance(0.5);
    moveTo(farAway);
    // (5, 795) lies below the square, which starts at y 865.
    moveTo(topLeft + QPointF(0, -100)); // back near, but outside the rectangle
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty());
}

TEST_F(TriggerEngineTest, MovingToAnotherPositionDuringTheDelayFiresOnlyThatOneAfterItsOwnDelay) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("g", {C::topLeft, C::topRight})});
    moveTo(topLeft);
    sim().mainQueue().advance(0.6);
    moveTo(topRight); // straight across, never leaving the rectangles for a move of its own
    EXPECT_TRUE(overlayShowing());
    // The clock stands at 1.2: the first fire would have been due at 1.0, the second, entered at
    // 0.6, is due at 1.6. The next step reaches 1.61.
    sim().mainQueue().advance(0.6); // past the first position's delay
    EXPECT_TRUE(fired().isEmpty()) << "the first position's fire was cancelled, the second is not due yet";
    sim().mainQueue().advance(0.41);
    EXPECT_EQ(fired(), QStringList{"g/topRight"});
    sim().mainQueue().advance(5);
    EXPECT_TRUE(fired().isEmpty());
}

// A waiting click is bound to the pointer's position at the end of the delay, not only at the
// click. Leaving without an event is enough to lose the fire.
TEST_F(TriggerEngineTest, ClickDelayIsCheckedAgainWhenItEnds) {
    sim().userDefaults().set("delayTimer", 0.5);
    start({firingSet("c", {C::topLeft}, ActivationTrigger::click)});
    clickAt(topLeft);
    input().warpPointer(farAway);
    sim().mainQueue().advance(1);
    EXPECT_TRUE(fired().isEmpty());
    clickAt(topLeft);
    clickAt(topLeft); // click delays are neither stored nor cancelled: both fire
    sim().mainQueue().advance(1);
    EXPECT_EQ(fired(), (QStringList{"c/topLeft", "c/topLeft"}));
}

TEST_F(TriggerEngineTest, ReleasingTheModifierDuringTheDelayCancelsAndHides) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("cmd", {C::topLeft}, ActivationTrigger::hover, ModifierKey::command)});
    hold(command);
    moveTo(topLeft);
    EXPECT_TRUE(overlayShowing());
    sim().mainQueue().advance(0.5);
    // The pointer stays in the corner; the change of modifiers alone has to cancel the timer and
    // hide the overlay.
    hold(none);
    EXPECT_FALSE(overlayShowing());
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty());
}

// The second set needs Shift, which is why modifier monitors exist at first. While an ignored
// application is in front even those go, so holding a key cannot bring the others back.
TEST_F(TriggerEngineTest, IgnoredApplicationRemovesEveryMonitor) {
    sim().userDefaults().set("ignoredAppPaths", QByteArray(R"(["/apps/game.desktop"])"));
    start({firingSet("g", {C::topLeft}), firingSet("c", {C::topRight}, ActivationTrigger::click, ModifierKey::shift)});
    EXPECT_EQ(monitors(EventType::mouseMoved), 2);
    EXPECT_EQ(monitors(EventType::flagsChanged), 2);
    sim().runningApplications().bringToFront(app("game", QStringLiteral("/apps/game.desktop")));
    settle();
    for (auto type : {EventType::mouseMoved, EventType::leftMouseDown, EventType::flagsChanged})
        EXPECT_EQ(monitors(type), 0);
}

TEST_F(TriggerEngineTest, SleepRemovesTheMonitorsAndWakeRestoresThem) {
    start({firingSet("g", {C::topLeft})});
    moveTo(topLeft);
    // Reads and discards the first fire, so the last check sees only what comes after the wake.
    fired();
    // Each pair is one way for the session to pause and resume. The pointer is not moved between
    // them, so the overlay goes away through the reset alone.
    for (auto [sleep, wake] : {std::pair{SessionEvent::willSleep, SessionEvent::didWake},
                               std::pair{SessionEvent::screensDidSleep, SessionEvent::screensDidWake},
                               std::pair{SessionEvent::sessionDidResignActive, SessionEvent::sessionDidBecomeActive}}) {
        sim().session().post(sleep);
        settle();
        EXPECT_EQ(monitors(EventType::mouseMoved), 0);
        EXPECT_FALSE(overlayShowing());
        sim().session().post(wake);
        settle();
        EXPECT_EQ(monitors(EventType::mouseMoved), 2);
    }
    moveTo(topLeft + QPointF(1, 0));
    EXPECT_EQ(fired(), QStringList{"g/topLeft"}) << "after a reset a resting pointer fires again once it moves";
}

TEST_F(TriggerEngineTest, UntrustedModifierMonitorIsReplacedOnceTrusted) {
    input().setTrusted(false);
    start({firingSet("cmd", {C::topLeft}, ActivationTrigger::hover, ModifierKey::command)});
    // Counted after the start, so that later differences show only monitors added since.
    const int added = input().monitorsAdded();
    hold(command);
    EXPECT_EQ(monitors(EventType::mouseMoved), 0) << "an untrusted global monitor hears no modifier";
    // Released before the trust changes, so that no pointer monitors for a held Command blur the
    // count of replacements.
    hold(none);
    input().setTrusted(true);
    // The change of front application gives the engine an occasion to look at the trust again. The
    // second change below proves that the replacement is not repeated.
    sim().runningApplications().bringToFront(app("org.other"));
    settle();
    EXPECT_EQ(input().monitorsAdded(), added + 2);
    sim().runningApplications().bringToFront(app("org.third"));
    settle();
    EXPECT_EQ(input().monitorsAdded(), added + 2) << "replaced once only";
    hold(command);
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"cmd/topLeft"});
}

TEST_F(TriggerEngineTest, SecondStartAddsNoObserversAndStopDropsThemAll) {
    start({firingSet("g", {C::topLeft})});
    // Each subscriber of the published hot corners is told on a turn of its own.
    auto deliveriesOfAHotCornerRefresh = [&] {
        // The number of queue turns a refresh causes serves as a count of subscribers, so a
        // doubled or forgotten subscription shows as a difference.
        SystemHotCornersManager::shared().refresh();
        return sim().mainQueue().runUntilIdle();
    };
    const int deliveries = deliveriesOfAHotCornerRefresh();
    engine().start();
    EXPECT_EQ(deliveriesOfAHotCornerRefresh(), deliveries);
    EXPECT_TRUE(engine().isStarted());

    engine().stop();
    EXPECT_FALSE(engine().isStarted());
    // Exactly one delivery fewer: the engine's own subscription is gone and the others remain.
    EXPECT_EQ(deliveriesOfAHotCornerRefresh(), deliveries - 1);
    EXPECT_EQ(monitors(EventType::mouseMoved), 0);
    // Touches the sources the engine listens to while running: session, front application,
    // displays and preferences. If one were still connected, the pointer monitors could come back.
    sim().session().post(SessionEvent::didWake);
    sim().runningApplications().bringToFront(app("org.other"));
    sim().screens().setScreens({{"a", QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}});
    sim().userDefaults().set("delayTimer", 1.0);
    settle();
    EXPECT_EQ(monitors(EventType::mouseMoved), 0) << "a stopped engine reacts to nothing";
    engine().stop(); // a second stop does nothing
    EXPECT_FALSE(engine().isStarted());
}

TEST_F(TriggerEngineTest, KeyboardShortcutSetsNeverFireNorMonitor) {
    ActionSet set = firingSet("keys", {C::topLeft});
    set.activation.method = ActivationMethod::keyboardShortcut;
    set.activation.keyboardShortcut = QStringLiteral("actionSet_keys");
    start({set});
    for (auto type : {EventType::mouseMoved, EventType::leftMouseDown, EventType::flagsChanged})
        EXPECT_EQ(monitors(type), 0);
    // Calls the engine directly, because without monitors no event would reach it. The second call
    // puts pointer and event in the set's corner, where a hover set would fire.
    engine().handleMouseEvent(ActivationTrigger::hover, {EventType::mouseMoved, 0, input().pointerLocation()});
    input().warpPointer(topLeft);
    engine().handleMouseEvent(ActivationTrigger::hover, {EventType::mouseMoved, 0, topLeft});
    settle();
    EXPECT_TRUE(fired().isEmpty());
}

TEST_F(TriggerEngineTest, SoundFollowsEveryFireAndHotCornersAreNeverRun) {
    sim().userDefaults().set("playSoundEffect", true);
    sim().userDefaults().set("selectedSoundEffect", "Glass");
    ActionSet set = firingSet("g", {C::topLeft, C::topRight});
    // An action that does not exist opens nothing, yet the position still counts as fired. That is
    // why two sounds are played but only one address is opened.
    set.corners.bottomLeft.actionID = QStringLiteral("noSuchAction");
    start({set});
    moveTo(topLeft);
    moveTo(bottomLeft);
    EXPECT_EQ(fired(), QStringList{"g/topLeft"});
    EXPECT_EQ(sim().sounds().played(), (QStringList{"Glass", "Glass"}));

    sim().preferenceDomains().setValue("com.apple.dock", "wvous-tr-corner", 5);
    SystemHotCornersManager::shared().refresh();
    settle();
    moveTo(topRight);
    EXPECT_TRUE(fired().isEmpty());

    // A hot corner that takes the position while the fire waits: the action is still not run.
    sim().userDefaults().set("delayTimer", 1.0);
    moveTo(farAway);
    moveTo(topLeft);
    sim().preferenceDomains().setValue("com.apple.dock", "wvous-tl-corner", 5);
    SystemHotCornersManager::shared().refresh();
    // The delay ends with the pointer still in the corner, so only the corner's new owner can stop
    // the action.
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty());
}

TEST_F(TriggerEngineTest, DelayedFireNeedsTheSetToStillApply) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("global", {C::topLeft}),
           firingSet("editor", {C::topLeft}, ActivationTrigger::click, {}, QStringLiteral("org.editor"))});
    moveTo(topLeft);
    sim().mainQueue().advance(0.5);
    // Another application comes to the front without any event reaching the engine yet.
    sim().runningApplications().bringToFront(app("org.editor"), false);
    sim().mainQueue().advance(1);
    EXPECT_TRUE(fired().isEmpty());
}

TEST_F(TriggerEngineTest, SensitivitiesFromTheDefaultsShapeTheRectangles) {
    start({firingSet("s", {C::topLeft, C::left, C::top})});
    auto& defaults = sim().userDefaults();
    struct Case {
        QPointF where;
        QStringList fires;
    };
    auto check = [&](const char* what, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // Settling this move also delivers the preference just changed, so the new rectangles
            // are in force before the move that is checked.
            moveTo(farAway);
            moveTo(c.where);
            EXPECT_EQ(fired(), c.fires) << what << " at " << c.where.x() << "," << c.where.y();
        }
    };
    // Corner sensitivity starts at 7, which puts the square's edge at x 35. The top zone runs from
    // 370 to 1070, so 330 misses it.
    check("the defaults", {{{34.5, 899}, {"s/topLeft"}}, {{35.5, 899}, {}}, {{330, 899}, {}}});
    defaults.set("cornerTriggerSensitivity", 3.0);
    check("corner 3", {{{14.5, 899}, {"s/topLeft"}}, {{15.5, 899}, {}}, {{330, 899}, {}}});
    defaults.set("zoneTriggerSensitivity", 8);
    // At 8 the top zone starts at 320 and takes in 330. The left zone reaches x 40 and starts at y
    // 50, so (39, 60) is inside.
    check("zone 8, a whole number", {{{330, 899}, {"s/top"}}, {{39, 60}, {"s/left"}}, {{15.5, 899}, {}}});
    defaults.set("cornerTriggerSensitivity", "3");
    // The text is not converted to 3; the rectangle is back at its starting size, with its edge at
    // 35.
    check("a text is not a number", {{{34.5, 899}, {"s/topLeft"}}});
}

TEST_F(TriggerEngineTest, SoundAndDelayReadings) {
    start({firingSet("s", {C::topLeft})});
    auto& defaults = sim().userDefaults();
    auto visitTopLeft = [&] {
        moveTo(farAway);
        moveTo(topLeft);
        return fired();
    };
    // Here a text does switch the sound on, unlike the numeric preferences. No sound is chosen
    // yet, so Purr is played, as it is for the unknown name "purr".
    defaults.set("playSoundEffect", "YES");
    visitTopLeft();
    defaults.set("selectedSoundEffect", "purr");
    visitTopLeft();
    defaults.set("selectedSoundEffect", "Glass");
    visitTopLeft();
    EXPECT_EQ(sim().sounds().played(), (QStringList{"Purr", "Purr", "Glass"})) << "names match exactly";

    defaults.set("delayTimer", "2");
    EXPECT_EQ(visitTopLeft(), QStringList{"s/topLeft"}) << "a text is no delay";
    // A whole number is accepted as a delay, so the visit stays silent until 2 seconds have
    // passed.
    defaults.set("delayTimer", 2);
    EXPECT_TRUE(visitTopLeft().isEmpty());
    EXPECT_DOUBLE_EQ(toleranceOf(2.0), 0.4);
    sim().mainQueue().advance(2.5);
    EXPECT_EQ(fired(), QStringList{"s/topLeft"});
}

TEST_F(TriggerEngineTest, WhichApplicationsAreIgnored) {
    sim().userDefaults().set("ignoredAppPaths", QByteArray(R"(["/apps/a.desktop","/apps/b.desktop"])"));
    start({firingSet("s", {C::topLeft})});
    struct Case {
        const char* what;
        QByteArray ignored;
        platform::RunningApplication front;
        int hoverMonitors;
    };
    // Two monitors mean that the application is not ignored. A list that cannot be read, or that
    // holds anything but texts, is dropped as a whole: in the last case even the matching first
    // path does not count.
    const Case cases[] = {
        {"listed", R"(["/apps/a.desktop","/apps/b.desktop"])", app("b", QStringLiteral("/apps/b.desktop")), 0},
        {"no location", R"(["/apps/a.desktop"])", {QStringLiteral("a"), std::nullopt, "a", 1}, 2},
        {"paths compare exactly", R"(["/apps/a.desktop"])", app("a", QStringLiteral("/apps/A.desktop")), 2},
        {"listed alone", R"(["/apps/a.desktop"])", app("a", QStringLiteral("/apps/a.desktop")), 0},
        {"not a list", "[not json", app("a", QStringLiteral("/apps/a.desktop")), 2},
        {"a list with a number", R"(["/apps/a.desktop", 3])", app("a", QStringLiteral("/apps/a.desktop")), 2},
    };
    for (const Case& c : cases) {
        sim().userDefaults().set("ignoredAppPaths", c.ignored);
        sim().runningApplications().bringToFront(c.front);
        settle();
        EXPECT_EQ(monitors(EventType::mouseMoved), c.hoverMonitors) << c.what;
    }
}

TEST_F(TriggerEngineTest, WhichSetsCanFire) {
    ActionSet unknownAction = firingSet("unknown", {});
    unknownAction.zones.right.actionID = QStringLiteral("noSuchAction");
    const ActionSet editor =
        firingSet("editor", {C::topLeft}, ActivationTrigger::hover, {}, QStringLiteral("org.editor"));
    start({test::makeSet("empty"), unknownAction, editor});
    EXPECT_EQ(monitors(EventType::mouseMoved), 2);
    // On the right edge, inside the zone of the set with the unknown action. The set listed before
    // it has no positions and must not end the search.
    moveTo(QPointF(1435, 450));
    EXPECT_TRUE(overlayShowing()) << "an unknown action still gets its rectangle, and the empty set is passed over";
    EXPECT_TRUE(fired().isEmpty());

    // An application's own sets replace the global ones even when the system's hot corner takes their only corner.
    sim().preferenceDomains().setValue("com.apple.dock", "wvous-tl-corner", 4);
    SystemHotCornersManager::shared().refresh();
    sim().runningApplications().bringToFront(app("org.editor"));
    settle();
    // If the global sets had come back, the right zone's set would need pointer monitors and the
    // count would be 2.
    EXPECT_EQ(monitors(EventType::mouseMoved), 0);
}

TEST_F(TriggerEngineTest, NewSetsAndDisplaysReachTheRectangles) {
    start({firingSet("s", {C::topLeft})});
    moveTo(bottomLeft);
    EXPECT_TRUE(fired().isEmpty());
    // Changes the set through the store while the engine runs. Its id stays the same, so
    // rectangles cached for it must be computed anew.
    store().assignAction("openWebsite", QStringLiteral("https://fire.test/s/bottomLeft"), C::bottomLeft, "s");
    settle();
    moveTo(farAway);
    moveTo(bottomLeft);
    EXPECT_EQ(fired(), QStringList{"s/bottomLeft"});

    sim().screens().setScreens({{"a", QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}});
    settle();
    moveTo(QPointF(400, 300));
    // Five points from the new display's top left corner at (0, 600). On the old display this
    // point was far below the corner's square, which started at y 865.
    moveTo(QPointF(5, 595));
    EXPECT_EQ(fired(), QStringList{"s/topLeft"});
}

} // namespace
} // namespace tessavane
