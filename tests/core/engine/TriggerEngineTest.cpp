#include "EngineTestSupport.h"
#include "core/engine/SystemHotCornersManager.h"
#include "core/feedback/VisualOverlayManager.h"

namespace tessavane {
namespace {

using platform::EventType;
using platform::SessionEvent;

class TriggerEngineTest : public test::EngineTest {
protected:
    TriggerEngineTest() { sim().userDefaults().set("showVisualFeedback", true); }
    bool overlayShowing() { return VisualOverlayManager::shared().isShowing(); }
    /// The tolerance of the last timer asked for with this delay.
    double toleranceOf(double delay) {
        const auto records = sim().mainQueue().timerRecords();
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->delay == delay)
                return it->tolerance;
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
    EXPECT_EQ(engine().activePosition, C::topLeft);
    moveTo(topLeft + QPointF(3, -3)); // resting or moving inside
    EXPECT_TRUE(fired().isEmpty());
    moveTo(topRight); // straight to another position
    EXPECT_EQ(fired(), QStringList{"g/topRight"});
    moveTo(farAway);
    EXPECT_FALSE(engine().activePosition);
    EXPECT_FALSE(overlayShowing());
    moveTo(topRight);
    EXPECT_EQ(fired(), QStringList{"g/topRight"}) << "leaving and re-entering fires again";
}

TEST_F(TriggerEngineTest, ADragIsNotAHover) {
    start({firingSet("g", {C::topLeft})});
    moveTo(farAway);
    for (auto dragged : {EventType::leftMouseDragged, EventType::rightMouseDragged, EventType::otherMouseDragged}) {
        input().dragPointer(topLeft, dragged);
        settle();
        input().dragPointer(topLeft + QPointF(2, -2), dragged);
        settle();
        EXPECT_TRUE(fired().isEmpty());
        EXPECT_FALSE(engine().activePosition);
        input().dragPointer(farAway, dragged);
        settle();
    }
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
    const Case cases[] = {
        {none, topLeft, {"plain/topLeft"}},    {capsLock, topLeft, {}},
        {command, topRight, {"cmd/topRight"}}, {command | option, topRight, {}},
        {command | shift, topRight, {}},       {capsLock, bottomLeft, {"caps/bottomLeft"}},
        {capsLock | shift, bottomLeft, {}},    {none, bottomLeft, {}},
    };
    for (const Case& c : cases) {
        hold(c.flags);
        moveTo(farAway);
        moveTo(c.where);
        EXPECT_EQ(fired(), c.fires) << std::hex << c.flags << " at " << c.where.x() << "," << c.where.y();
    }
}

TEST_F(TriggerEngineTest, HoverMonitorsFollowTheHeldModifier) {
    start({firingSet("cmd", {C::topRight}, ActivationTrigger::hover, ModifierKey::command)});
    EXPECT_EQ(monitors(EventType::mouseMoved), 0) << "a Command set needs the pointer only while Command is held";
    EXPECT_EQ(monitors(EventType::flagsChanged), 2);
    hold(command);
    EXPECT_EQ(monitors(EventType::mouseMoved), 2);
    hold(command | option);
    EXPECT_EQ(monitors(EventType::mouseMoved), 0);
}

TEST_F(TriggerEngineTest, FirstMatchingSetWinsAndOnlyItsRectanglesCount) {
    start({firingSet("first", {C::topLeft}), firingSet("second", {C::topLeft, C::topRight})});
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"first/topLeft"});
    moveTo(topRight); // only the second set has this corner: the hover resets instead
    EXPECT_TRUE(fired().isEmpty());
    EXPECT_FALSE(engine().activePosition);
    EXPECT_FALSE(overlayShowing());
}

TEST_F(TriggerEngineTest, AnApplicationsOwnClickSetHidesTheGlobalHoverSets) {
    start({firingSet("global", {C::topLeft}),
           firingSet("editor", {C::topLeft}, ActivationTrigger::click, {}, QStringLiteral("org.editor"))});
    sim().workspace().bringToFront(app("org.editor"));
    settle();
    EXPECT_EQ(monitors(EventType::mouseMoved), 0);
    moveTo(topLeft);
    EXPECT_TRUE(fired().isEmpty());
    clickAt(topLeft);
    EXPECT_EQ(fired(), QStringList{"editor/topLeft"});
    clickAt(topLeft);
    EXPECT_EQ(fired(), QStringList{"editor/topLeft"}) << "every click fires";
    sim().workspace().bringToFront(app("org.other"));
    settle();
    moveTo(farAway);
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"global/topLeft"});
}

TEST_F(TriggerEngineTest, ClickOutsideTheClickSetsRectanglesEndsAHover) {
    start({firingSet("clicks", {C::bottomLeft}, ActivationTrigger::click), firingSet("hovers", {C::topLeft})});
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"hovers/topLeft"});
    input().click();
    settle();
    EXPECT_FALSE(engine().activePosition);
    EXPECT_FALSE(overlayShowing());
}

TEST_F(TriggerEngineTest, DelayToleranceAndRestingDuringTheDelay) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("g", {C::topLeft})});
    moveTo(topLeft);
    EXPECT_TRUE(fired().isEmpty());
    EXPECT_TRUE(overlayShowing()) << "the overlay shows at once";
    EXPECT_DOUBLE_EQ(toleranceOf(1.0), 0.2);
    sim().mainQueue().advance(0.6);
    moveTo(topLeft + QPointF(2, 0)); // moving inside does not restart the delay
    sim().mainQueue().advance(0.41);
    EXPECT_EQ(fired(), QStringList{"g/topLeft"});
    EXPECT_EQ(engine().activePosition, C::topLeft);
    sim().mainQueue().advance(5);
    EXPECT_TRUE(fired().isEmpty());

    sim().userDefaults().set("delayTimer", 0.02);
    moveTo(farAway);
    moveTo(topLeft);
    EXPECT_DOUBLE_EQ(toleranceOf(0.02), 0.01);
}

TEST_F(TriggerEngineTest, LeavingDuringTheDelayCancelsTheFire) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("g", {C::topLeft})});
    moveTo(topLeft);
    sim().mainQueue().advance(0.5);
    moveTo(farAway);
    moveTo(topLeft + QPointF(0, -100)); // back near, but outside the rectangle
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty());
}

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
    hold(none);
    EXPECT_FALSE(overlayShowing());
    EXPECT_FALSE(engine().pendingFire);
    sim().mainQueue().advance(2);
    EXPECT_TRUE(fired().isEmpty());
}

TEST_F(TriggerEngineTest, IgnoredApplicationRemovesEveryMonitor) {
    sim().userDefaults().set("ignoredAppPaths", QByteArray(R"(["/apps/game.desktop"])"));
    start({firingSet("g", {C::topLeft}), firingSet("c", {C::topRight}, ActivationTrigger::click, ModifierKey::shift)});
    EXPECT_EQ(monitors(EventType::mouseMoved), 2);
    EXPECT_EQ(monitors(EventType::flagsChanged), 2);
    sim().workspace().bringToFront(app("game", QStringLiteral("/apps/game.desktop")));
    settle();
    for (auto type : {EventType::mouseMoved, EventType::leftMouseDown, EventType::flagsChanged})
        EXPECT_EQ(monitors(type), 0);
}

TEST_F(TriggerEngineTest, SleepRemovesTheMonitorsAndWakeRestoresThem) {
    start({firingSet("g", {C::topLeft})});
    moveTo(topLeft);
    fired();
    for (auto [sleep, wake] : {std::pair{SessionEvent::willSleep, SessionEvent::didWake},
                               std::pair{SessionEvent::screensDidSleep, SessionEvent::screensDidWake},
                               std::pair{SessionEvent::sessionDidResignActive, SessionEvent::sessionDidBecomeActive}}) {
        sim().workspace().post(sleep);
        settle();
        EXPECT_EQ(monitors(EventType::mouseMoved), 0);
        EXPECT_FALSE(engine().activePosition);
        sim().workspace().post(wake);
        settle();
        EXPECT_EQ(monitors(EventType::mouseMoved), 2);
    }
    moveTo(topLeft + QPointF(1, 0));
    EXPECT_EQ(fired(), QStringList{"g/topLeft"}) << "after a reset a resting pointer fires again once it moves";
}

TEST_F(TriggerEngineTest, UntrustedModifierMonitorIsReplacedOnceTrusted) {
    input().setTrusted(false);
    start({firingSet("cmd", {C::topLeft}, ActivationTrigger::hover, ModifierKey::command)});
    const int added = input().monitorsAdded();
    hold(command);
    EXPECT_EQ(monitors(EventType::mouseMoved), 0) << "an untrusted global monitor hears no modifier";
    hold(none);
    input().setTrusted(true);
    sim().workspace().bringToFront(app("org.other"));
    settle();
    EXPECT_EQ(input().monitorsAdded(), added + 2);
    sim().workspace().bringToFront(app("org.third"));
    settle();
    EXPECT_EQ(input().monitorsAdded(), added + 2) << "replaced once only";
    hold(command);
    moveTo(topLeft);
    EXPECT_EQ(fired(), QStringList{"cmd/topLeft"});
}

TEST_F(TriggerEngineTest, SecondStartAddsNoObservers) {
    start({firingSet("g", {C::topLeft})});
    const auto observers = engine().observers.size();
    startTriggerEngine();
    EXPECT_EQ(engine().observers.size(), observers);
    EXPECT_EQ(engine().engineSubscriptions.size(), 2u);
}

TEST_F(TriggerEngineTest, KeyboardShortcutSetsNeverFireNorMonitor) {
    ActionSet set = firingSet("keys", {C::topLeft});
    set.activation.method = ActivationMethod::keyboardShortcut;
    set.activation.keyboardShortcut = QStringLiteral("actionSet_keys");
    start({set});
    for (auto type : {EventType::mouseMoved, EventType::leftMouseDown, EventType::flagsChanged})
        EXPECT_EQ(monitors(type), 0);
    handleMouseEvent(ActivationTrigger::hover, 0);
    input().warpPointer(topLeft);
    handleMouseEvent(ActivationTrigger::hover, 0);
    settle();
    EXPECT_TRUE(fired().isEmpty());
}

TEST_F(TriggerEngineTest, SoundFollowsEveryFireAndHotCornersAreNeverRun) {
    sim().userDefaults().set("playSoundEffect", true);
    sim().userDefaults().set("selectedSoundEffect", "Glass");
    ActionSet set = firingSet("g", {C::topLeft, C::topRight});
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
    runAssignedAction(C::topRight, set);
    EXPECT_TRUE(fired().isEmpty());
}

TEST_F(TriggerEngineTest, DelayedFireNeedsTheSetToStillApply) {
    sim().userDefaults().set("delayTimer", 1.0);
    start({firingSet("global", {C::topLeft}),
           firingSet("editor", {C::topLeft}, ActivationTrigger::click, {}, QStringLiteral("org.editor"))});
    moveTo(topLeft);
    sim().mainQueue().advance(0.5);
    // Another application comes to the front without any event reaching the engine yet.
    sim().workspace().bringToFront(app("org.editor"), false);
    sim().mainQueue().advance(1);
    EXPECT_TRUE(fired().isEmpty());
}

} // namespace
} // namespace tessavane
