/*
 * Fakes pointer and keyboard input from a second X connection and checks which events
 * LinuxEventMonitors hands to its handlers, with what position and modifier flags. The input
 * helpers end in XSync, so the server has processed the input when they return, but handlers are
 * reached through the event loop, which is why results are awaited with waitUntil. Raw events wake
 * the monitors, a timer then re-reads the position until the pointer rests, and the counters of
 * pointerActivity() let the tests observe that cycle. The last two tests make their own monitors,
 * for a server that goes away and for a Wayland session.
 */
#include "platform/linux/LinuxEventMonitors.h"
#include "XvfbServer.h"
#include "support/EventLoopWaits.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

using platform::EventType;
using platform::InputEvent;
using testing::runEventLoopFor;
using testing::waitUntil;
namespace Flag = platform::ModifierFlag;

constexpr platform::EventMask kPointerEvents = platform::eventMask(EventType::mouseMoved) |
                                               platform::eventMask(EventType::leftMouseDown) |
                                               platform::eventMask(EventType::rightMouseDown);

// The test's own hands on the private server: a second connection that fakes input through XTest.
class LinuxEventMonitorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_input = XOpenDisplay(nullptr);
        ASSERT_NE(m_input, nullptr);
    }
    void TearDown() override {
        if (m_input)
            XCloseDisplay(m_input);
    }

    // Screen -1 stands for the screen the pointer is on; x and y are root pixels from the top
    // left.
    void moveTo(int x, int y) {
        XTestFakeMotionEvent(m_input, -1, x, y, 0);
        XSync(m_input, False);
    }
    // Goes in as movement of the device, so it can push against a screen edge where the position
    // itself no longer changes.
    void moveBy(int dx, int dy) {
        XTestFakeRelativeMotionEvent(m_input, dx, dy, 0);
        XSync(m_input, False);
    }
    // The press and the release go out together, so the button may be up again before a handler
    // learns of the press.
    void click(unsigned int button) {
        XTestFakeButtonEvent(m_input, button, True, 0);
        XTestFakeButtonEvent(m_input, button, False, 0);
        XSync(m_input, False);
    }
    void key(KeySym keysym, bool down) {
        XTestFakeKeyEvent(m_input, XKeysymToKeycode(m_input, keysym), down ? True : False, 0);
        XSync(m_input, False);
    }

    /// Adds a global monitor that records what it receives.
    platform::EventMonitors::Handle record(platform::EventMask mask, std::vector<InputEvent>& into) {
        // The handler holds a reference to `into`, so the vector has to be alive whenever the
        // event loop can still deliver to this monitor.
        return m_monitors.addGlobalMonitor(mask, [&into](const InputEvent& event) { into.push_back(event); });
    }

    static std::vector<InputEvent> ofType(const std::vector<InputEvent>& events, EventType type) {
        std::vector<InputEvent> matching;
        for (const auto& event : events)
            if (event.type == type)
                matching.push_back(event);
        return matching;
    }

    Display* m_input = nullptr;
    LinuxEventMonitors m_monitors;
};

TEST_F(LinuxEventMonitorsTest, MovesAndPressesReachGlobalMonitorsInFlippedCoordinates) {
    ASSERT_TRUE(m_monitors.canWatchPointer());
    EXPECT_TRUE(m_monitors.isTrustedForAccessibility());
    std::vector<InputEvent> global;
    std::vector<InputEvent> local;
    record(kPointerEvents, global);
    m_monitors.addLocalMonitor(kPointerEvents, [&local](const InputEvent& event) { local.push_back(event); });

    // Root pixels (top-left origin) against global points (bottom-left origin) on the 1440×900 screen.
    const struct {
        QPoint root;
        QPointF global;
    } places[] = {{{100, 200}, {100, 700}}, {{0, 0}, {0, 900}}, {{1439, 899}, {1439, 1}}, {{720, 450}, {720, 450}}};
    // The global y is 900 minus the root y: 200 becomes 700, and the bottom pixel row 899 becomes
    // 1, not 0. The last event is compared, since earlier moves may arrive before it.
    for (const auto& place : places) {
        moveTo(place.root.x(), place.root.y());
        EXPECT_TRUE(waitUntil([&] {
            return !global.empty() && global.back().type == EventType::mouseMoved &&
                   global.back().location == place.global;
        })) << place.root.x()
            << "," << place.root.y();
        EXPECT_EQ(m_monitors.pointerLocation(), place.global);
    }

    // The wheel (4, 5) is not a press; left and right are, where the pointer is.
    global.clear();
    for (unsigned int button : {3u, 4u, 5u, 1u})
        click(button);
    // Left was clicked last, so its arrival means the other buttons have had their turn. The
    // further 100 ms give a late or doubled event time to spoil the exact count of two.
    ASSERT_TRUE(waitUntil([&] { return ofType(global, EventType::leftMouseDown).size() == 1; }));
    runEventLoopFor(100);
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0].type, EventType::rightMouseDown);
    EXPECT_EQ(global[1].type, EventType::leftMouseDown);
    EXPECT_EQ(global[1].location, QPointF(720, 450));

    // A move whose position was first read for a press, while moves are being followed, still arrives as a move.
    global.clear();
    // This small move starts the following. The jump to (200, 100) and the click then come without
    // a pause, so the press can be what first reads the new position; the last move must still
    // report (200, 800).
    moveBy(1, 0);
    ASSERT_TRUE(waitUntil([&] { return !global.empty(); }));
    moveTo(200, 100);
    click(1);
    ASSERT_TRUE(waitUntil([&] { return ofType(global, EventType::leftMouseDown).size() == 1; }));
    runEventLoopFor(100);
    const auto moves = ofType(global, EventType::mouseMoved);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().location, QPointF(200, 800));
    EXPECT_EQ(ofType(global, EventType::leftMouseDown).front().location, QPointF(200, 800));

    // Global monitors already see this program's own windows: in-application ones receive nothing.
    EXPECT_TRUE(local.empty());
}

TEST_F(LinuxEventMonitorsTest, MotionWithAButtonHeldIsADragAndPushingAtAnEdgeIsMotion) {
    moveTo(300, 300);
    std::vector<InputEvent> events;
    record(platform::eventMask(EventType::mouseMoved) | platform::eventMask(EventType::leftMouseDragged) |
               platform::eventMask(EventType::rightMouseDragged) | platform::eventMask(EventType::otherMouseDragged),
           events);

    // The middle button and any further one are "other"; with two held, the left one counts.
    const struct {
        std::vector<unsigned int> held;
        EventType type;
    } drags[] = {{{1}, EventType::leftMouseDragged},
                 {{3}, EventType::rightMouseDragged},
                 {{2}, EventType::otherMouseDragged},
                 {{3, 1}, EventType::leftMouseDragged}};
    int x = 300;
    for (const auto& drag : drags) {
        for (unsigned int button : drag.held)
            XTestFakeButtonEvent(m_input, button, True, 0);
        // Each drag ends at a place of its own, x being 310, 320, 330 and 340. With a repeated
        // place the wait below would be met by the event of the drag before.
        x += 10;
        moveTo(x, 300);
        EXPECT_TRUE(waitUntil([&] { return !events.empty() && events.back().location == QPointF(x, 600); }));
        EXPECT_EQ(events.back().type, drag.type) << drag.held.front();
        // These releases are not flushed here. They go out ahead of the next moveTo() on the same
        // connection, whose XSync sends both, so the next move already happens without these
        // buttons.
        for (unsigned int button : drag.held)
            XTestFakeButtonEvent(m_input, button, False, 0);
    }
    moveTo(x + 10, 300);
    ASSERT_TRUE(waitUntil([&] { return events.back().location == QPointF(x + 10, 600); }));
    EXPECT_EQ(events.back().type, EventType::mouseMoved) << "released, a move is a move again";

    // Pinned in the corner, the pointer stays put while the device still moves.
    moveTo(0, 0);
    ASSERT_TRUE(waitUntil([&] { return events.back().location == QPointF(0, 900); }));
    // Only at rest does the push below prove anything: it leaves the position at the corner, so
    // re-reading finds no change, and the event has to come from the raw motion itself.
    ASSERT_TRUE(waitUntil([&] { return !m_monitors.pointerActivity().following; })) << "at rest";
    events.clear();
    moveBy(-10, -10);
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events.back().type, EventType::mouseMoved);
    EXPECT_EQ(events.back().location, QPointF(0, 900));
}

TEST_F(LinuxEventMonitorsTest, ModifierFlagsFollowTheKeyboard) {
    std::vector<InputEvent> events;
    record(platform::eventMask(EventType::flagsChanged) | platform::eventMask(EventType::leftMouseDown), events);
    EXPECT_EQ(m_monitors.modifierFlags(), 0u);

    // Each key is held on top of the ones before.
    const struct {
        KeySym key;
        std::uint64_t flags;
    } held[] = {{XK_Shift_L, Flag::shift},
                {XK_Control_L, Flag::shift | Flag::control},
                {XK_Alt_L, Flag::shift | Flag::control | Flag::option},
                {XK_Super_L, Flag::shift | Flag::control | Flag::option | Flag::command}};
    for (const auto& step : held) {
        key(step.key, true);
        // The keys stay down from step to step, so the whole set is compared: after Control the
        // flags are shift and control together, not control alone.
        EXPECT_TRUE(waitUntil([&] { return !events.empty() && events.back().modifierFlags == step.flags; }))
            << std::hex << step.flags;
        EXPECT_EQ(events.back().type, EventType::flagsChanged);
        EXPECT_EQ(m_monitors.modifierFlags(), step.flags);
    }

    // A press carries the flags held.
    key(XK_Alt_L, false);
    key(XK_Super_L, false);
    ASSERT_TRUE(waitUntil([&] { return m_monitors.modifierFlags() == (Flag::shift | Flag::control); }));
    click(1);
    ASSERT_TRUE(waitUntil([&] { return events.back().type == EventType::leftMouseDown; }));
    EXPECT_EQ(events.back().modifierFlags, Flag::shift | Flag::control);

    key(XK_Shift_L, false);
    key(XK_Control_L, false);
    ASSERT_TRUE(waitUntil([&] { return m_monitors.modifierFlags() == 0; }));

    // Caps Lock is locked by one press and released by the next.
    events.clear();
    key(XK_Caps_Lock, true);
    key(XK_Caps_Lock, false);
    ASSERT_TRUE(waitUntil([&] { return m_monitors.modifierFlags() == Flag::capsLock; }));
    key(XK_Caps_Lock, true);
    key(XK_Caps_Lock, false);
    ASSERT_TRUE(waitUntil([&] { return m_monitors.modifierFlags() == 0; }));
    // Leaves time for a surplus event to arrive. Two taps are four key transitions, but the flags
    // change only twice, on and off.
    runEventLoopFor(50);
    // One event per change of the flags, none for the key releases that change nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].modifierFlags, Flag::capsLock);
    EXPECT_EQ(events[1].modifierFlags, 0u);
}

TEST_F(LinuxEventMonitorsTest, NothingRunsWhileThePointerRests) {
    moveTo(300, 300);
    std::vector<InputEvent> moves;
    record(platform::eventMask(EventType::mouseMoved), moves);

    // Twenty steps of (5, 3) from (300, 300) end at root (400, 360), which is global (400, 540).
    // The short pauses spread them out, so the motion goes on while the position is being re-read.
    for (int step = 0; step < 20; ++step) {
        moveBy(5, 3);
        runEventLoopFor(3);
    }
    ASSERT_TRUE(waitUntil([&] { return !moves.empty() && moves.back().location == QPointF(400, 900 - 360); }));
    EXPECT_GT(m_monitors.pointerActivity().timerTicks, 0u) << "moves are followed by re-reading the position";
    // A re-read has found the pointer at rest.
    ASSERT_TRUE(waitUntil([&] { return !m_monitors.pointerActivity().following; }));

    // Taken only once the following has ended, as its last ticks would otherwise count against the
    // quiet time. Over the next five seconds neither the timer nor a position read may run.
    const auto before = m_monitors.pointerActivity();
    const auto delivered = moves.size();
    runEventLoopFor(5000);
    const auto after = m_monitors.pointerActivity();
    EXPECT_EQ(after.timerTicks, before.timerTicks);
    EXPECT_EQ(after.positionReads, before.positionReads);
    EXPECT_EQ(after.rawEvents, before.rawEvents);
    EXPECT_EQ(moves.size(), delivered);

    // At rest it waits for raw motion again, and the next move arrives.
    moveBy(-10, 0);
    EXPECT_TRUE(waitUntil([&] { return moves.back().location == QPointF(390, 900 - 360); }));
}

TEST_F(LinuxEventMonitorsTest, RemovingEveryMonitorDeselectsTheRawEvents) {
    std::vector<InputEvent> global;
    std::vector<InputEvent> local;
    const auto globalHandle = record(kPointerEvents, global);
    // Although a local monitor receives nothing here, it counts as a monitor, so the raw events
    // may be deselected only after this one is removed too.
    const auto localHandle =
        m_monitors.addLocalMonitor(kPointerEvents, [&local](const InputEvent& event) { local.push_back(event); });
    moveTo(50, 50);
    ASSERT_TRUE(waitUntil([&] { return !global.empty() && !m_monitors.pointerActivity().following; }));

    m_monitors.removeMonitor(globalHandle);
    // A local monitor alone still keeps the events selected.
    moveTo(60, 60);
    ASSERT_TRUE(waitUntil([&] { return m_monitors.pointerLocation() == QPointF(60, 840); }));
    m_monitors.removeMonitor(localHandle);
    m_monitors.removeMonitor(localHandle); // unknown by now: ignored
    ASSERT_TRUE(waitUntil([&] { return !m_monitors.pointerActivity().following; }));

    const auto before = m_monitors.pointerActivity();
    global.clear();
    moveTo(70, 70);
    click(1);
    click(3);
    runEventLoopFor(300);
    // An unchanged count shows that the move and both clicks did not even reach the program as raw
    // events; empty vectors alone would also fit events that arrived and were dropped.
    EXPECT_EQ(m_monitors.pointerActivity().rawEvents, before.rawEvents);
    EXPECT_TRUE(global.empty());
    EXPECT_TRUE(local.empty());

    // Watching again starts from where the pointer is.
    record(kPointerEvents, global);
    moveTo(80, 80);
    EXPECT_TRUE(waitUntil([&] { return !global.empty() && global.back().location == QPointF(80, 820); }));
}

TEST(LinuxEventMonitors, SurvivesItsServerGoingAway) {
    // A server of this test's own: Qt stays on the one the test process started with.
    auto server = std::make_unique<test::XvfbServer>();
    ASSERT_TRUE(server->ok());
    LinuxEventMonitors monitors;
    ASSERT_TRUE(monitors.canWatchPointer());
    int received = 0;
    const auto handle = monitors.addGlobalMonitor(kPointerEvents | platform::eventMask(EventType::flagsChanged),
                                                  [&received](const InputEvent&) { ++received; });
    server.reset();

    EXPECT_TRUE(waitUntil([&] { return !monitors.canWatchPointer(); }));
    EXPECT_FALSE(monitors.isTrustedForAccessibility());
    // The position has no expected value without a server; the call only has to return. Removing
    // the old handle and adding a new monitor must work without a connection as well.
    monitors.pointerLocation();
    EXPECT_EQ(monitors.modifierFlags(), 0u);
    monitors.removeMonitor(handle);
    monitors.addGlobalMonitor(kPointerEvents, [](const InputEvent&) {});
    runEventLoopFor(100);
    // Losing the server is not input: it may not reach the handler as a move, a press or a change
    // of flags.
    EXPECT_EQ(received, 0);
}

TEST(LinuxEventMonitors, WatchesNothingInAWaylandSession) {
    // Set before the monitors are made, since they are asked right after their construction
    // whether they can watch the pointer.
    qputenv("XDG_SESSION_TYPE", "wayland");
    LinuxEventMonitors monitors;
    EXPECT_FALSE(monitors.canWatchPointer());
    EXPECT_FALSE(monitors.isTrustedForAccessibility());
    // Callers need no special case for Wayland: a monitor can be added and removed as usual, it
    // just brings no raw events.
    const auto handle = monitors.addGlobalMonitor(kPointerEvents, [](const InputEvent&) {});
    monitors.removeMonitor(handle);
    EXPECT_EQ(monitors.pointerActivity().rawEvents, 0u);
}

} // namespace
} // namespace tessavane::desktop
