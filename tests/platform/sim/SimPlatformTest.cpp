/*
 * Tests the simulated desktop, in which time passes and queued work runs only when a test asks for
 * it. Each test of a service builds its own SimPlatform, so no clock, queue or stored value
 * carries over from one to the next. Work given to the main queue waits for runUntilIdle or
 * advance, and background work waits for drain; the tests therefore often check first that nothing
 * has happened yet, and then the exact result. Background work that has something for the main
 * thread posts it to the main queue, which needs its own turn after the drain. The PropertyValue
 * tests need no platform and pin down how one value reads as a truth value, a number or a text.
 */
#include "platform/sim/SimPlatform.h"
#include "support/ScopedCommaLocale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace tessavane::sim {
namespace {

using platform::PropertyValue;

TEST(SimMainQueue, RunsDueWorkInOrderAndNeverInline) {
    SimPlatform sim;
    auto& queue = sim.mainQueue();
    std::vector<int> order;
    // Posted first but expected last: the due time decides, not the order of posting. runUntilIdle
    // does not carry the clock forward to it; only advance does.
    queue.postAfter(0.5, 0.1, [&] { order.push_back(3); });
    // Work posted by running work is picked up by the same runUntilIdle call, so the queue has to
    // be looked at again after each piece.
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(2); });
    });
    EXPECT_TRUE(order.empty());
    queue.runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Taken after runUntilIdle so that only advance is measured: the clock must end 1.0 further
    // on, not stop at 0.5 where the timer ran.
    const double before = sim.clock().continuousSeconds();
    queue.advance(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(sim.clock().continuousSeconds(), before + 1.0);
    // The record outlives the timer, which has already run, and the plain posts leave none.
    ASSERT_EQ(queue.timerRecords().size(), 1u);
    EXPECT_DOUBLE_EQ(queue.timerRecords()[0].tolerance, 0.1);
}

TEST(SimMainQueue, TimersRunAtTheirDueTimeAndCancelledOnesNever) {
    SimPlatform sim;
    auto& queue = sim.mainQueue();
    std::vector<double> ranAt;
    const double start = sim.clock().continuousSeconds();
    // Reads the clock while the work runs, so it shows whether the clock stands at the timer's own
    // due time. The two advances end at 5.2, yet the entries must be 0.25 and 2.0.
    auto record = [&] { ranAt.push_back(sim.clock().continuousSeconds() - start); };
    // The returned handle is dropped at once and the work still runs, so dropping a handle does
    // not cancel.
    queue.postAfter(2.0, 0, record);
    auto cancelled = queue.postAfter(1.0, 0, record);
    queue.postAfter(0.25, 0, record);
    cancelled.cancel();
    queue.advance(0.2);
    EXPECT_TRUE(ranAt.empty());
    queue.advance(5.0);
    EXPECT_EQ(ranAt, (std::vector<double>{0.25, 2.0}));
}

TEST(SimMainQueue, RepeatingWorkRunsEveryIntervalUntilItCancelsItself) {
    SimPlatform sim;
    auto& queue = sim.mainQueue();
    std::vector<double> ranAt;
    const double start = sim.clock().continuousSeconds();
    // Declared on its own, ahead of the work, so that the lambda can refer to it. It is assigned
    // before the first run, which comes only with advance.
    platform::TaskHandle handle;
    handle = queue.postRepeating(10.0, 2.0, [&] {
        ranAt.push_back(sim.clock().continuousSeconds() - start);
        // Cancels from inside the third run. The advances reach 109 seconds, room for ten runs,
        // but only those at 10, 20 and 30 may happen.
        if (ranAt.size() == 3)
            handle.cancel();
    });
    ASSERT_EQ(queue.repeatingTimerRecords().size(), 1u);
    EXPECT_DOUBLE_EQ(queue.repeatingTimerRecords()[0].delay, 10.0);
    EXPECT_DOUBLE_EQ(queue.repeatingTimerRecords()[0].tolerance, 2.0);
    EXPECT_TRUE(queue.timerRecords().empty()) << "kept apart from one-shot timers";
    queue.advance(9.0);
    EXPECT_TRUE(ranAt.empty());
    queue.advance(100.0);
    EXPECT_EQ(ranAt, (std::vector<double>{10.0, 20.0, 30.0}));
    // No value means that nothing is waiting: the cancelled repetition has left no further run
    // behind.
    EXPECT_EQ(queue.nextDueSeconds(), std::nullopt);
}

TEST(SimNetworkFetch, RecordsRequestsAndAnswersAsScriptedOnTheBackgroundQueue) {
    SimPlatform sim;
    const QUrl feed(QStringLiteral("https://example.test/appcast.xml"));
    sim.networkFetch().script(feed, 503, "busy");
    std::vector<std::optional<platform::FetchResponse>> answers;
    // Starts as true, so the later EXPECT_FALSE also fails if record never ran. Atomic because it
    // is written on another thread.
    std::atomic<bool> onMain{true};
    // Fills a plain vector off the main thread. The test reads it only before the drain and after
    // it, so drain must not return until the work is done.
    const auto record = [&](std::optional<platform::FetchResponse> answer) {
        onMain = sim.mainQueue().isMainThread();
        answers.push_back(std::move(answer));
    };
    sim.networkFetch().get(feed, record);
    sim.networkFetch().get(QUrl(QStringLiteral("https://example.test/other")), record);
    EXPECT_TRUE(answers.empty()) << "answers wait for the background queue";
    // One piece of work for each get, the address without a script included.
    EXPECT_EQ(sim.backgroundQueue().drain(), 2);
    EXPECT_FALSE(onMain);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], (platform::FetchResponse{503, "busy"}));
    EXPECT_EQ(answers[1], std::nullopt) << "an address without a script gets no answer";
    // Requests are kept in the order they were made, whether or not an answer was scripted.
    EXPECT_EQ(sim.networkFetch().requests(),
              (std::vector<QUrl>{feed, QUrl(QStringLiteral("https://example.test/other"))}));
}

TEST(SimBackgroundQueue, RunsOffTheMainThreadAndHandsBackThroughTheMainQueue) {
    SimPlatform sim;
    std::atomic<bool> onMain{true};
    int result = 0;
    // The usual hand-over: the outer work runs on the background thread, and only the posted part
    // touches result, which can therefore be a plain int.
    sim.backgroundQueue().run([&] {
        onMain = sim.mainQueue().isMainThread();
        sim.mainQueue().post([&] { result = 42; });
    });
    EXPECT_TRUE(sim.mainQueue().isMainThread());
    EXPECT_EQ(sim.backgroundQueue().drain(), 1);
    EXPECT_FALSE(onMain);
    // Draining the background queue does not give the main queue its turn, so result is still
    // untouched.
    EXPECT_EQ(result, 0);
    sim.mainQueue().runUntilIdle();
    EXPECT_EQ(result, 42);
}

TEST(SimUserDefaults, RegistrationDefaultsShowUntilAValueIsStoredAndAreNeverStored) {
    SimPlatform sim;
    auto& defaults = sim.userDefaults();
    int changes = 0;
    auto s = defaults.onChange([&] { ++changes; });
    defaults.registerDefaults({{"delayTimer", 0.0}, {"showMenuBarExtra", true}});
    EXPECT_TRUE(defaults.boolValue("showMenuBarExtra"));
    EXPECT_FALSE(defaults.hasStoredValue("showMenuBarExtra"));
    defaults.set("showMenuBarExtra", false);
    EXPECT_FALSE(defaults.boolValue("showMenuBarExtra"));
    // Taking away the stored false uncovers the registered true again.
    defaults.remove("showMenuBarExtra");
    EXPECT_TRUE(defaults.boolValue("showMenuBarExtra"));
    // The set and the remove; registering the defaults announced nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(defaults.stored().empty());
    // Differs from the registered 0.0, so this edit is announced; the same edit made again is not.
    defaults.editFromOutside({{"delayTimer", 1.5}});
    EXPECT_EQ(changes, 3);
    defaults.editFromOutside({{"delayTimer", 1.5}}); // nothing differs: no announcement
    EXPECT_EQ(changes, 3);
    EXPECT_DOUBLE_EQ(defaults.doubleValue("delayTimer"), 1.5);
}

TEST(PropertyValue, NumbersNoIntegerCanHoldReadAsZero) {
    // Converting a double outside the range of qint64 is undefined in C++, so such values have to
    // be caught before the conversion. 0x1p63 is the nearest miss: 2^63 is one more than the
    // largest qint64.
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double d : {std::nan(""), infinity, -infinity, 1e300, -1e300, 0x1p63})
        EXPECT_EQ(PropertyValue(d).integerReading(), 0) << d;
    for (const char* text : {"1e300", "nan", "-inf"})
        EXPECT_EQ(PropertyValue(text).integerReading(), 0) << text;
}

TEST(PropertyValue, ReadingsFollowThePlatformRules) {
    // One value and its three readings, which need not agree: "YES" is true but reads as 0.
    struct Case {
        PropertyValue value;
        bool asBool;
        double asDouble;
        qint64 asInteger;
    };
    // Text is judged by how it begins, after any blanks: "Tx" is true, and " 3.5kg" reads as 3.5,
    // or 3 once the fraction is cut off. Number and text differ for negatives: the number -2 is
    // true, the text "-1" is false. Bytes and arrays read as false and 0, whatever they contain.
    const Case cases[] = {
        {true, true, 1, 1},
        {false, false, 0, 0},
        {0, false, 0, 0},
        {-2, true, -2, -2},
        {0.0, false, 0, 0},
        {2.75, true, 2.75, 2},
        {"YES", true, 0, 0},
        {"  yes", true, 0, 0},
        {"true", true, 0, 0},
        {"Tx", true, 0, 0},
        {"7", true, 7, 7},
        {" 3.5kg", true, 3.5, 3},
        {"0", false, 0, 0},
        {"no", false, 0, 0},
        {"", false, 0, 0},
        {"-1", false, -1, -1},
        {QByteArray("1"), false, 0, 0},
        {PropertyValue::Array{1}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Values without a text reading, such as bytes, appear as a question mark in the failure
        // message.
        const QString shown = c.value.textReading().value_or("?");
        EXPECT_EQ(c.value.boolReading(), c.asBool) << shown.toStdString();
        EXPECT_DOUBLE_EQ(c.value.doubleReading(), c.asDouble) << shown.toStdString();
        EXPECT_EQ(c.value.integerReading(), c.asInteger) << shown.toStdString();
    }
    EXPECT_EQ(PropertyValue(7).textReading(), "7");
    // Doubles just below 2^63 stand 1024 apart, so this is the last one under the limit:
    // 9223372036854775808 - 1024 = 9223372036854774784.
    EXPECT_EQ(PropertyValue(0x1p63 - 1024).integerReading(), Q_INT64_C(9223372036854774784)) << "the largest that fits";
    // The lower limit itself fits, unlike the upper one: -2^63 is a qint64.
    EXPECT_EQ(PropertyValue(-0x1p63).integerReading(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(PropertyValue(0.1).textReading(), "0.1");
    EXPECT_FALSE(PropertyValue(QByteArray("x")).textReading());
    // Equality looks at the kind of number too, although both read as 7.
    EXPECT_NE(PropertyValue(7), PropertyValue(7.0));
    EXPECT_EQ(PropertyValue(PropertyValue::Dictionary{{"a", PropertyValue::Array{1, "x"}}}),
              PropertyValue(PropertyValue::Dictionary{{"a", PropertyValue::Array{1, "x"}}}));
}

TEST(PropertyValue, TextReadsAsANumberTheSameWayUnderACommaLocale) {
    test::ScopedCommaLocale commaLocale;
    // Without such a locale in force the checks below would pass and show nothing, so the test is
    // skipped with the reason.
    if (!commaLocale.active())
        GTEST_SKIP() << commaLocale.problem();
    EXPECT_DOUBLE_EQ(PropertyValue(" 3.5kg").doubleReading(), 3.5);
    // The comma ends the number even where the locale writes decimals with it: the result is 3.0,
    // not 3.5.
    EXPECT_DOUBLE_EQ(PropertyValue("3,5").doubleReading(), 3.0);
}

TEST(SimSingleInstance, LaterStartsReachOnlyTheClaimingCopyOnTheNextTurn) {
    using Claim = platform::SingleInstance::Claim;
    SimPlatform sim;
    auto& instance = sim.singleInstance();
    int reopened = 0;
    auto subscription = instance.onReopen([&] { ++reopened; });
    EXPECT_FALSE(instance.startAnotherInstance()); // nothing claimed yet

    // Having called claim is not enough: a copy that got the answer handedOver is not the one
    // later starts reach.
    instance.setClaimAnswer(Claim::handedOver);
    EXPECT_EQ(instance.claim(), Claim::handedOver);
    EXPECT_FALSE(instance.startAnotherInstance());

    instance.setClaimAnswer(Claim::running);
    EXPECT_EQ(instance.claim(), Claim::running);
    // Counts both claims, whatever each was answered.
    EXPECT_EQ(instance.claimCount(), 2);
    EXPECT_TRUE(instance.startAnotherInstance());
    EXPECT_TRUE(instance.startAnotherInstance());
    // The two starts have only been queued. Each then gives a call of its own; they are not merged
    // into one.
    EXPECT_EQ(reopened, 0);
    sim.mainQueue().runUntilIdle();
    EXPECT_EQ(reopened, 2);

    // An observer gone before its turn is not called.
    EXPECT_TRUE(instance.startAnotherInstance());
    subscription.cancel();
    sim.mainQueue().runUntilIdle();
    EXPECT_EQ(reopened, 2);
}

// A named request reaches the simulated desktop as the exact tool, arguments and script text it always was, so a
// slip in the table shows here.
TEST(SimProcesses, RecordNamedRequestsWithTheirExactText) {
    using Name = platform::ToolRequestName;
    const auto script = [](const char* text) { return QStringList{"-e", QString::fromUtf8(text)}; };
    const QString osascript = QStringLiteral("/usr/bin/osascript");
    // In the last case each quote and backslash of a title gains a backslash before it, while %1
    // comes through as it stands: filling in the titles must not take it for a placeholder.
    const struct {
        platform::ToolRequest request;
        QString program;
        QStringList arguments;
    } cases[] = {
        {{Name::sleepDisplays}, "/usr/bin/pmset", {"displaysleepnow"}},
        {{Name::sleepSystem}, "/usr/bin/pmset", {"sleepnow"}},
        {{Name::keepAwakeWhileRunning, 4242}, "/usr/bin/caffeinate", {"-w", "4242"}},
        {{Name::volumeDown},
         osascript,
         script("set volume output volume ((output volume of (get volume settings)) - 10) --0% min")},
        {{Name::volumeUp},
         osascript,
         script("set volume output volume ((output volume of (get volume settings)) + 10) --100% max")},
        {{Name::readMute}, osascript, script("output muted of (get volume settings)")},
        {{Name::mute}, osascript, script("set volume with output muted")},
        {{Name::unmute}, osascript, script("set volume without output muted")},
        {{Name::setVolume, 37}, osascript, script("set volume output volume 37")},
        {{Name::readWifiPower}, "/usr/sbin/networksetup", {"-getairportpower", "en0"}},
        {{Name::wifiPowerOn}, "/usr/sbin/networksetup", {"-setairportpower", "en0", "on"}},
        {{Name::wifiPowerOff}, "/usr/sbin/networksetup", {"-setairportpower", "en0", "off"}},
        {{Name::toggleDarkMode},
         osascript,
         script("tell application \"System Events\"\n    tell appearance preferences\n        set dark mode to not "
                "dark mode\n    end tell\nend tell")},
        {{Name::showApplicationWindows},
         osascript,
         script("tell application \"System Events\"\n    key code 125 using control down -- Down Arrow\nend tell")},
        {{Name::readSafariFrontURL},
         osascript,
         script("tell application \"Safari\"\n    if exists front document then\n        return URL of front "
                "document\n    else\n        return \"\"\n    end if\nend tell")},
        {{Name::closeFrontFinderWindow},
         osascript,
         script("tell application \"Finder\"\n    try\n        close Finder window 1\n    end try\nend tell")},
        {{.name = Name::closeFinderWindowsTitled, .texts = {"Documents", "say \"%1\" \\"}},
         osascript,
         script("tell application \"Finder\"\n    repeat with winTitle in {\"Documents\", \"say \\\"%1\\\" "
                "\\\\\"}\n        try\n            close (every Finder window whose name is winTitle)\n        end "
                "try\n    end repeat\nend tell")},
    };
    SimPlatform sim;
    std::set<platform::ToolRequestName> covered;
    for (const auto& c : cases) {
        const QString name = platform::toolRequestNameText(c.request.name);
        sim.processes().run(platform::namedToolRun(c.request), nullptr);
        const platform::ProcessRequest recorded = sim.processes().requests().back();
        EXPECT_EQ(recorded.program, c.program) << name.toStdString();
        EXPECT_EQ(recorded.arguments, c.arguments) << name.toStdString();
        // The name, number and texts travel with the request beside the finished command line, so
        // a reader of the record can go by either.
        EXPECT_EQ(recorded.named, c.request) << name.toStdString();
        covered.insert(c.request.name);
    }
    const auto& names = platform::toolRequestNames();
    // A name added to the list without a case above fails here.
    EXPECT_EQ(covered, std::set<platform::ToolRequestName>(names.begin(), names.end()));
}

TEST(SimTrayIcon, RecordsCallsAndRunsAChosenCommandOnTheNextTurn) {
    using platform::MenuEntry;
    SimPlatform sim;
    auto& tray = sim.trayIcon();
    int built = 0;
    QStringList ran;
    // The tray keeps this function, not a finished menu. Each of the two choices below that name a
    // command calls it again, which is why built reaches 2.
    tray.setMenu([&] {
        ++built;
        return platform::MenuModel{
            MenuEntry::submenu(QStringLiteral("Corners"),
                               {MenuEntry::command(QStringLiteral("Top Left"), [&] { ran << QStringLiteral("tl"); }),
                                [&] {
                                    // Made and switched off in a lambda called on the spot, so
                                    // that a disabled entry can stand inside the list.
                                    auto taken = MenuEntry::command(QStringLiteral("Bottom Right"),
                                                                    [&] { ran << QStringLiteral("br"); });
                                    taken.enabled = false;
                                    return taken;
                                }()}),
            MenuEntry::separator(), MenuEntry::command(QStringLiteral("Quit"), [&] { ran << QStringLiteral("quit"); })};
    });
    tray.setIcon(QStringLiteral("rectangle.3.group"));
    tray.setToolTip(QStringLiteral("Menu"));
    tray.show();
    EXPECT_TRUE(tray.isShown());
    EXPECT_EQ(tray.calls(), (QStringList{"setMenu", "setIcon rectangle.3.group", "setToolTip Menu", "show"}));

    EXPECT_TRUE(tray.choose({QStringLiteral("Corners"), QStringLiteral("Top Left")}));
    EXPECT_TRUE(tray.choose({QStringLiteral("Quit")}));
    EXPECT_TRUE(ran.isEmpty()); // never inside the menu
    sim.mainQueue().runUntilIdle();
    EXPECT_EQ(ran, (QStringList{"tl", "quit"}));
    EXPECT_EQ(built, 2); // asked for afresh at each opening

    // In order: a disabled command, a submenu itself, an empty title, an unknown title and an
    // empty path. Each is refused and queues nothing, so ran stays at two entries.
    const QStringList notCommands[] = {{"Corners", "Bottom Right"}, {"Corners"}, {""}, {"Nothing"}, {}};
    for (const QStringList& path : notCommands)
        EXPECT_FALSE(tray.choose(path)) << path.join('/').toStdString();
    sim.mainQueue().runUntilIdle();
    EXPECT_EQ(ran.size(), 2);

    int clicks = 0;
    auto subscription = tray.onClick([&] { ++clicks; });
    // Unlike a chosen command, a click reaches its observer at once, without a turn of the main
    // queue.
    tray.click();
    EXPECT_EQ(clicks, 1);
}

TEST(SimTrayIcon, WithoutATraySaysSoOnceAndRunsOn) {
    SimPlatform sim;
    auto& tray = sim.trayIcon();
    // Set before the first show, so the icon never had a tray to appear in.
    tray.setAvailable(false);
    tray.show();
    tray.hide();
    tray.show();
    // The two part here: isVisible follows what show last asked for, isShown whether the icon is
    // really on the desktop.
    EXPECT_TRUE(tray.isVisible());
    EXPECT_FALSE(tray.isShown());
    // show was called twice with a hide between, yet the line stands only once.
    EXPECT_EQ(sim.console().lines(),
              QStringList{QStringLiteral("The desktop has no system tray: Tessavane's tray icon is not shown.")});
}

} // namespace
} // namespace tessavane::sim
