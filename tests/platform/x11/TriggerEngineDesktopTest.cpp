// The whole road on the real desktop: XTest input on a private Xvfb reaches the program's pointer watcher, the
// trigger engine picks the set, and the action assigned to the corner runs a real terminal command.
#include "core/app/AppLifecycle.h"
#include "core/config/ActionsConfig.h"
#include "core/engine/TriggerEngine.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "core/tools/switcher/NoSwitcherPanels.h"
#include "core/tour/NoTourWindow.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/EventLoopWaits.h"
#include "ui/common/TrayIconPicture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;
using desktop::testing::runEventLoopFor;
using desktop::testing::waitUntil;

class TriggerEngineDesktopTest : public ::testing::Test {
protected:
    TriggerEngineDesktopTest() : m_hands(XOpenDisplay(nullptr)) {}

    ~TriggerEngineDesktopTest() override {
        m_activations.cancel();
        m_screenChanges.cancel();
        m_lifecycle.reset();
        m_platform.reset();
        if (m_hands)
            XCloseDisplay(m_hands);
    }

    /// A set whose positions append "<set>/<position>" to the log file.
    ActionSet loggingSet(const QString& id, std::initializer_list<C> positions,
                         ActivationTrigger trigger = ActivationTrigger::hover,
                         std::optional<ModifierKey> modifier = std::nullopt,
                         std::optional<QString> bundleID = std::nullopt) {
        ActionSet set;
        set.id = set.name = id;
        set.targetBundleID = std::move(bundleID);
        set.activation.trigger = trigger;
        if (modifier) {
            set.activation.method = ActivationMethod::modifier;
            set.activation.modifierKey = modifier;
        }
        for (C p : positions)
            set.assignment(p) = {QStringLiteral("runTerminalCommand"),
                                 QStringLiteral("echo %1/%2 >> '%3'").arg(id, toText(p), logPath())};
        return set;
    }

    void start(std::vector<ActionSet> sets) {
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tessavane");
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/config.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ActionsConfig{std::move(sets)}.toJson());
        file.close();
        m_platform = std::make_unique<desktop::LinuxPlatform>();
        m_platform->trayIcon().setTrayPicture([](const QString& symbol, const std::optional<QColor>& foreground) {
            return ui::trayIconPicture(symbol, foreground);
        });
        m_lifecycle =
            std::make_unique<AppLifecycle>(*m_platform, m_surfaces, NoTourWindow::factory(), m_switcherPanels);
        m_lifecycle->start();
        // The engine starts on the main queue's next turn, and installs its monitors there.
        ASSERT_TRUE(
            waitUntil([&] { return m_lifecycle->triggerEngine() && m_lifecycle->triggerEngine()->isStarted(); }));
        // The test's own monitor beside the engine's: both are handed each event at once, so an input the test has
        // seen arrive has reached the engine too.
        m_platform->eventMonitors().addGlobalMonitor(
            kSeen, [this](const platform::InputEvent& event) { m_seen.push_back(event); });
        m_activations = m_platform->runningApplications().onApplicationActivated(
            [this](const std::optional<platform::RunningApplication>& application) {
                m_activated.push_back(application);
            });
        m_screenChanges = m_platform->screens().onScreenParametersChanged([this] { ++m_screensChanged; });
    }

    QString logPath() const { return m_log.filePath(QStringLiteral("fired.log")); }

    QStringList fired() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    /// Waits until `count` lines were logged, then a little more, to see that no further one comes.
    QStringList firedAfterWaiting(int count) {
        waitUntil([&] { return fired().size() >= count; }, 3000);
        runEventLoopFor(300);
        return fired();
    }

    // Each input returns once the program has seen it (or, for a button's release, once the server has).
    void moveTo(int x, int y) {
        const QPoint before = pointer();
        const size_t seen = m_seen.size();
        XTestFakeMotionEvent(m_hands, 0, x, y, CurrentTime);
        awaitMoveSeen(seen, pointer() != before);
    }
    void moveBy(int dx, int dy) {
        const size_t seen = m_seen.size();
        XTestFakeRelativeMotionEvent(m_hands, dx, dy, CurrentTime);
        awaitMoveSeen(seen, true); // pinned at an edge, a push still arrives as a move to the same place
    }
    void key(KeySym keysym, bool down) {
        const size_t seen = m_seen.size();
        XTestFakeKeyEvent(m_hands, XKeysymToKeycode(m_hands, keysym), down ? True : False, CurrentTime);
        XSync(m_hands, False);
        EXPECT_TRUE(waitUntil([&] { return seenSince(seen, platform::EventType::flagsChanged); })) << keysym;
    }
    void click() {
        button(1, true);
        button(1, false);
    }
    void button(unsigned int number, bool down) {
        const size_t seen = m_seen.size();
        XTestFakeButtonEvent(m_hands, number, down ? True : False, CurrentTime);
        XSync(m_hands, False);
        if (down && number == 1) {
            EXPECT_TRUE(waitUntil([&] { return seenSince(seen, platform::EventType::leftMouseDown); }));
        }
    }

    // Where the server has the pointer, in root pixels.
    QPoint pointer() const {
        XSync(m_hands, False);
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int winX = 0;
        int winY = 0;
        unsigned int mask = 0;
        XQueryPointer(m_hands, XDefaultRootWindow(m_hands), &root, &child, &x, &y, &winX, &winY, &mask);
        return {x, y};
    }
    bool seenSince(size_t index, platform::EventType type) const {
        for (size_t i = index; i < m_seen.size(); ++i)
            if (m_seen[i].type == type)
                return true;
        return false;
    }
    // Waits until the program has seen the pointer where the server now has it, by a new event when one is due.
    void awaitMoveSeen(size_t seen, bool newEventDue) {
        if (!newEventDue)
            return; // the pointer stayed where the program last saw it
        const QPoint at = pointer();
        const QPointF global(at.x(), 900 - at.y());
        EXPECT_TRUE(waitUntil([&] { return m_seen.size() > seen && m_seen.back().location == global; }))
            << at.x() << "," << at.y();
    }
    // Every change of the frontmost application, as the program's observers were told of it.
    const std::vector<std::optional<platform::RunningApplication>>& activated() const { return m_activated; }
    int screenChanges() const { return m_screensChanged; }

    static constexpr platform::EventMask kSeen = platform::eventMask(platform::EventType::mouseMoved) |
                                                 platform::eventMask(platform::EventType::leftMouseDragged) |
                                                 platform::eventMask(platform::EventType::rightMouseDragged) |
                                                 platform::eventMask(platform::EventType::otherMouseDragged) |
                                                 platform::eventMask(platform::EventType::leftMouseDown) |
                                                 platform::eventMask(platform::EventType::flagsChanged);

    Display* m_hands;
    QTemporaryDir m_log;
    std::vector<platform::InputEvent> m_seen;
    std::vector<std::optional<platform::RunningApplication>> m_activated;
    int m_screensChanged = 0;
    platform::Subscription m_activations;
    platform::Subscription m_screenChanges;
    std::unique_ptr<desktop::LinuxPlatform> m_platform;
    NoFeedbackSurfaces m_surfaces;
    tools::NoSwitcherPanels m_switcherPanels;
    // After the platform, so that it stops the program before the platform goes.
    std::unique_ptr<AppLifecycle> m_lifecycle;
};

TEST_F(TriggerEngineDesktopTest, RelativeMotionIntoACornerFiresOncePerVisit) {
    ASSERT_TRUE(m_hands);
    start({loggingSet("g", {C::topLeft})});
    moveTo(700, 450);
    moveBy(-1000, -1000); // into the top-left corner, clamped at the screen's edge
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"g/topLeft"});
    moveBy(3, 3); // moving about inside the corner
    runEventLoopFor(500);
    EXPECT_EQ(fired().size(), 1) << "resting or moving inside fires no more";
    moveTo(700, 450);
    moveBy(-1000, -1000);
    EXPECT_EQ(firedAfterWaiting(2), (QStringList{"g/topLeft", "g/topLeft"}));
}

TEST_F(TriggerEngineDesktopTest, ADragIntoACornerIsNotAHover) {
    ASSERT_TRUE(m_hands);
    start({loggingSet("g", {C::topLeft})});
    moveTo(700, 450);
    button(1, true);
    moveBy(-1000, -1000); // dragged into the corner, and resting there
    runEventLoopFor(200);
    EXPECT_TRUE(fired().isEmpty());
    button(1, false);
    moveBy(2, 2); // released, then moved inside the corner
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"g/topLeft"});
}

TEST_F(TriggerEngineDesktopTest, PushingIntoTheCornerAfterAResetFiresOnce) {
    ASSERT_TRUE(m_hands);
    start({loggingSet("shift", {C::topLeft}, ActivationTrigger::hover, ModifierKey::shift)});
    moveTo(700, 450);
    moveTo(0, 0); // parked in the corner, without the modifier
    key(XK_Shift_L, true);
    runEventLoopFor(200);
    EXPECT_TRUE(fired().isEmpty()) << "a resting pointer does not fire";
    moveBy(-10, -10); // pinned at the edges: the position stays
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"shift/topLeft"});
    moveBy(-10, -10);
    runEventLoopFor(200);
    key(XK_Shift_L, false);
    EXPECT_EQ(fired().size(), 1) << "a push where the hover is in progress fires no more";
}

TEST_F(TriggerEngineDesktopTest, TheDisplaysSleepingAndWakingResetTheHover) {
    ASSERT_TRUE(m_hands);
    start({loggingSet("g", {C::topLeft})});
    QStringList session;
    std::vector<platform::Subscription> subscriptions;
    for (auto [event, name] : {std::pair{platform::SessionEvent::screensDidSleep, "sleep"},
                               std::pair{platform::SessionEvent::screensDidWake, "wake"}})
        subscriptions.push_back(m_platform->session().onSessionEvent(
            event, [&session, name = QString::fromLatin1(name)] { session.append(name); }));
    moveTo(700, 450);
    moveBy(-1000, -1000);
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"g/topLeft"});

    // The server's screen saver stands for the displays' sleep; any input would end it, so none is made meanwhile.
    XForceScreenSaver(m_hands, ScreenSaverActive);
    XFlush(m_hands);
    ASSERT_TRUE(waitUntil([&] { return session.size() == 1; }));
    XForceScreenSaver(m_hands, ScreenSaverReset);
    XFlush(m_hands);
    ASSERT_TRUE(waitUntil([&] { return session.size() == 2; }));
    EXPECT_EQ(session, (QStringList{"sleep", "wake"}));
    moveBy(2, 2); // inside the corner: after the reset this is a new hover
    EXPECT_EQ(firedAfterWaiting(2), (QStringList{"g/topLeft", "g/topLeft"}));
}

TEST_F(TriggerEngineDesktopTest, HeldShiftReachesAShiftSetButShiftControlDoesNot) {
    ASSERT_TRUE(m_hands);
    start({loggingSet("shift", {C::topRight}, ActivationTrigger::hover, ModifierKey::shift)});
    moveTo(700, 450);
    key(XK_Shift_L, true);
    moveTo(1439, 0);
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"shift/topRight"});
    moveTo(700, 450);
    key(XK_Control_L, true);
    moveTo(1439, 0);
    runEventLoopFor(500);
    key(XK_Control_L, false);
    key(XK_Shift_L, false);
    EXPECT_EQ(fired(), QStringList{"shift/topRight"});
}

TEST_F(TriggerEngineDesktopTest, ClickSetFiresOnAButtonPress) {
    ASSERT_TRUE(m_hands);
    start({loggingSet("clicks", {C::bottomLeft}, ActivationTrigger::click)});
    moveTo(0, 899);
    runEventLoopFor(300);
    EXPECT_TRUE(fired().isEmpty()) << "a click set does not fire on hover";
    click();
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"clicks/bottomLeft"});
}

TEST_F(TriggerEngineDesktopTest, ApplicationSetFiresOnlyWhileItsWindowIsActive) {
    ASSERT_TRUE(m_hands);
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QFile entry(applications + QStringLiteral("/org.example.Editor.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=/bin/true\nStartupWMClass=ExampleEditor\n");
    entry.close();

    start({loggingSet("editor", {C::topLeft}, ActivationTrigger::hover, {}, QStringLiteral("org.example.Editor"))});
    moveTo(700, 450);
    moveTo(0, 0);
    runEventLoopFor(300);
    EXPECT_TRUE(fired().isEmpty()) << "no window of the editor is active";

    // The test plays the window manager: a window of the editor becomes the active one.
    const Window root = XDefaultRootWindow(m_hands);
    const Window window = XCreateSimpleWindow(m_hands, root, 100, 100, 200, 200, 0, 0, 0);
    char instance[] = "editor";
    char className[] = "ExampleEditor";
    XClassHint hint{instance, className};
    XSetClassHint(m_hands, window, &hint);
    const Atom active = XInternAtom(m_hands, "_NET_ACTIVE_WINDOW", False);
    XChangeProperty(m_hands, root, active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&window), 1);
    XFlush(m_hands);
    // The engine hears of the change with the test's own observer, and refreshes its monitors there and then.
    ASSERT_TRUE(waitUntil([&] {
        return !activated().empty() && activated().back() &&
               activated().back()->bundleIdentifier == QStringLiteral("org.example.Editor");
    }));
    moveTo(700, 450);
    moveTo(0, 0);
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"editor/topLeft"});
}

// A tray at the top right holds the program's own icon inside the top-right corner's rectangle: opening the tray's
// menu is not a visit to the corner.
TEST_F(TriggerEngineDesktopTest, PointingAtTheTrayIconFiresNoCorner) {
    ASSERT_TRUE(m_hands);
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        GTEST_SKIP() << "no tray host: trayer is not installed (scripts/setup installs it)";
    QProcess trayHost;
    trayHost.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    trayHost.start(QStringLiteral("trayer"),
                   {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                    QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
                    QStringLiteral("24")});
    ASSERT_TRUE(trayHost.waitForStarted());
    const Atom traySelection = XInternAtom(m_hands, "_NET_SYSTEM_TRAY_S0", False);
    ASSERT_TRUE(waitUntil([&] { return XGetSelectionOwner(m_hands, traySelection) != None; })) << "trayer took no tray";

    start({loggingSet("hovers", {C::topRight}), loggingSet("clicks", {C::topRight}, ActivationTrigger::click)});
    // The icon docks while trayer may still be on its way to the top right (at times half off the screen): wait
    // until it is there, wholly on the screen, and has stayed put for a while.
    std::optional<QRectF> icon;
    std::optional<QRectF> previous;
    QElapsedTimer still;
    ASSERT_TRUE(waitUntil(
        [&] {
            icon = m_platform->trayIcon().geometry();
            if (icon != previous) {
                previous = icon;
                still.start();
                return false;
            }
            return icon.has_value() && icon->center().x() >= 1405 && icon->right() <= 1440 &&
                   900 - icon->center().y() < 35 && still.elapsed() >= 150;
        },
        5000))
        << "the icon docks at the top right";
    // Top-down pixels of the icon's middle; the corner's rectangle covers x 1405–1439, y 0–34.
    const int x = qRound(icon->center().x());
    const int y = 900 - qRound(icon->center().y());
    ASSERT_GE(x, 1405);
    ASSERT_LT(y, 35);

    moveTo(700, 450);
    moveTo(x, y);
    click(); // opens the tray's menu, which Escape closes again
    runEventLoopFor(300);
    // Escape is no modifier, so the program's monitors see nothing of it: the server's word is enough here.
    const KeyCode escape = XKeysymToKeycode(m_hands, XK_Escape);
    XTestFakeKeyEvent(m_hands, escape, True, CurrentTime);
    XTestFakeKeyEvent(m_hands, escape, False, CurrentTime);
    XSync(m_hands, False);
    runEventLoopFor(300);
    EXPECT_TRUE(fired().isEmpty()) << "neither the hover nor the click set fires on the icon";

    moveTo(700, 450);
    moveTo(1439, 34); // the corner below the tray
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"hovers/topRight"});
    trayHost.terminate();
    trayHost.waitForFinished(5000);
}

TEST_F(TriggerEngineDesktopTest, ASecondDisplayAddedWithRandrGetsItsOwnCorners) {
    ASSERT_TRUE(m_hands);
    start({loggingSet("g", {C::topLeft})});
    moveTo(700, 450);
    moveTo(720, 0); // the middle of the top edge: no trigger on one display
    runEventLoopFor(300);
    EXPECT_TRUE(fired().isEmpty());

    // A second monitor over the right half of the screen: its top-left corner is where the pointer goes next.
    XRRMonitorInfo monitor{};
    monitor.name = XInternAtom(m_hands, "SECOND", False);
    monitor.x = 720;
    monitor.width = 720;
    monitor.height = 900;
    monitor.mwidth = 190;
    monitor.mheight = 240;
    XRRSetMonitor(m_hands, XDefaultRootWindow(m_hands), &monitor);
    XSync(m_hands, False);
    // Told with the test's own observer, the engine has taken the new display's rectangles.
    ASSERT_TRUE(waitUntil([&] { return screenChanges() > 0 && m_platform->screens().screens().size() == 2; }));
    moveTo(700, 450);
    moveTo(721, 1);
    EXPECT_EQ(firedAfterWaiting(1), QStringList{"g/topLeft"});
}

} // namespace
} // namespace tessavane
