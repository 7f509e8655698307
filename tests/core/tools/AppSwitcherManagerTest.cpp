/*
 * Checks an application switcher against a simulated platform: when its panel opens and closes,
 * what it lists, where the highlight starts and how a chosen application is brought back. A test
 * usually sets up applications, screens or windows through sim() and addApp(), drives manager(),
 * then reads its published values, the simulator's records or the ordered call log in panels. Time
 * moves through the main queue: advance() steps it, while settle() and runUntilIdle() let deferred
 * work finish before results are read. Where one toggle follows another, the tests step time
 * between them, because a toggle that comes too soon is ignored.
 */
#include "support/SwitcherTest.h"

#include "core/tools/switcher/DesktopGrouping.h"

namespace tessavane::tools {
namespace {

using platform::EventType;
using platform::RunningApplication;
using test::SwitcherTest;

class AppSwitcherManagerTest : public SwitcherTest {};

TEST_F(AppSwitcherManagerTest, TogglesCloserThanAQuarterSecondToTheLastAcceptedOneAreIgnored) {
    addApp(501, QStringLiteral("Mail"));
    struct Case {
        double gap;
        bool acts;
    };
    // The limit itself still counts as too soon: 0.25 is ignored and 0.3 acts. The first toggle of
    // a case shows the panel, so an accepted second one leaves it hidden and an ignored one leaves
    // it visible.
    for (const Case& c : {Case{0.2, false}, Case{0.25, false}, Case{0.3, true}}) {
        SCOPED_TRACE(c.gap);
        manager().toggle();
        ASSERT_TRUE(manager().isVisible.get());
        sim().mainQueue().advance(c.gap);
        manager().toggle();
        EXPECT_EQ(manager().isVisible.get(), !c.acts);
        // Back to hidden for the next case, well apart from the last toggle.
        sim().mainQueue().advance(1);
        // An ignored toggle leaves the panel up, so it takes one more to get back to hidden. The
        // pauses on both sides keep this toggle and the first one of the next case from being
        // ignored themselves.
        if (manager().isVisible.get())
            manager().toggle();
        sim().mainQueue().advance(1);
    }
}

TEST_F(AppSwitcherManagerTest, TheFirstToggleActsAndAWallClockSetBackBlocksNothing) {
    addApp(501, QStringLiteral("Mail"));
    manager().toggle();
    EXPECT_TRUE(manager().isVisible.get());
    // The clock goes back an hour while the queue moves on 0.3 seconds. If the gap were taken from
    // the wall clock it would be negative, and toggles would be refused until the hour had been
    // made up.
    sim().clock().setNow(sim().clock().now().addSecs(-3600));
    sim().mainQueue().advance(0.3);
    manager().toggle();
    EXPECT_FALSE(manager().isVisible.get());
}

TEST_F(AppSwitcherManagerTest, ActivationsKeepTheLast128RegularApplicationsNewestFirst) {
    // Called for its effect alone: the manager has to be in place before the applications come to
    // the front, or it could not record them.
    manager();
    for (qint64 pid = 1; pid <= 130; ++pid) {
        RunningApplication application;
        application.processIdentifier = pid;
        sim().runningApplications().bringToFront(application);
    }
    RunningApplication accessory;
    accessory.processIdentifier = 999;
    accessory.activationPolicy = platform::ActivationPolicy::accessory;
    sim().runningApplications().bringToFront(accessory);
    sim().mainQueue().runUntilIdle();
    // 130 activations go into a list capped at 128, so the two oldest, 1 and 2, drop off the end
    // and 3 becomes the last entry. The accessory 999 came forward after 130, yet 130 is still
    // first, because accessories are not recorded.
    ASSERT_EQ(manager().mruPIDs().size(), 128u);
    EXPECT_EQ(manager().mruPIDs().front(), 130);
    EXPECT_EQ(manager().mruPIDs().back(), 3);

    RunningApplication again;
    again.processIdentifier = 50;
    sim().runningApplications().bringToFront(again);
    sim().mainQueue().runUntilIdle();
    // 50 is already in the full list, so it moves to the front instead of being added. Without the
    // removal of its old entry it would be counted twice and push another application out.
    EXPECT_EQ(manager().mruPIDs().front(), 50);
    EXPECT_EQ(std::count(manager().mruPIDs().begin(), manager().mruPIDs().end(), 50), 1);
    EXPECT_EQ(manager().mruPIDs().size(), 128u);
}

TEST_F(AppSwitcherManagerTest, AQuitApplicationLeavesTheRecordsAtOnceButStaysListedUntilTheNextShow) {
    addApp(501, QStringLiteral("Mail"), {}, 100);
    addApp(502, QStringLiteral("Notes"), {}, 200);
    manager().toggle();
    settle();
    ASSERT_EQ(manager().appMemoryMap.get().size(), 2u);
    sim().runningApplications().quitApplication(502);
    settle();
    // The recent list and the memory map forget 502 as soon as the quit is handled, but the
    // visible list keeps both entries, so the tiles do not shift while the panel is open.
    EXPECT_EQ(std::count(manager().mruPIDs().begin(), manager().mruPIDs().end(), 502), 0);
    EXPECT_EQ(manager().appMemoryMap.get().count(502), 0u);
    EXPECT_EQ(listedPids().size(), 2u);

    sim().mainQueue().advance(1);
    // This toggle hides the panel and the next one shows it again. That second show builds the
    // list anew, and only then is 502 gone from it.
    manager().toggle();
    sim().mainQueue().advance(1);
    manager().toggle();
    EXPECT_EQ(listedPids(), std::vector<qint64>{501});
}

TEST_F(AppSwitcherManagerTest, WithThisProgramFrontmostTheFrontApplicationComesFromTheRecentList) {
    const auto mail = addApp(501, QStringLiteral("Mail"));
    const auto notes = addApp(502, QStringLiteral("Notes"));
    const qint64 own = sim().processes().currentProcessIdentifier();
    RunningApplication self;
    self.processIdentifier = own;
    sim().runningApplications().bringToFront(self, false);
    EXPECT_EQ(manager().frontApp(own, {mail, notes})->processIdentifier, 501) << "empty list: the first candidate";

    // 502 is recorded before this program's own identifier, which makes the program itself the
    // latest activation. frontApp still answers 502, so its own entry does not count. As mail is
    // the first candidate, 502 can only have come from the recent list and not from the fallback.
    manager().recordActivation(502);
    manager().recordActivation(own);
    EXPECT_EQ(manager().frontApp(own, {mail, notes})->processIdentifier, 502);
    // Without candidates there is nothing to fall back on, so the result is empty. Callers must
    // test it before they dereference it.
    EXPECT_FALSE(manager().frontApp(own, {}).has_value());
}

TEST_F(AppSwitcherManagerTest, TheHighlightStartsOnTheFrontApplicationInTheGroupedOrder) {
    sim().desktops().setDesktopCount(2);
    const auto mail = addApp(501, QStringLiteral("Mail"));
    addApp(502, QStringLiteral("Notes"));
    addApp(503, QStringLiteral("Maps"));
    // Mail's window is on desktop 2 and the other two are on desktop 1. Grouping by desktop
    // therefore puts Mail last, although it is the frontmost application.
    sim().desktops().placeWindow(50100, {2});
    sim().desktops().placeWindow(50200, {1});
    sim().desktops().placeWindow(50300, {1});
    sim().runningApplications().bringToFront(mail, false);
    manager().toggle();
    ASSERT_EQ(manager().spaceGroups.get().size(), 2u);
    EXPECT_EQ(listedPids().back(), 501);
    // The index counts through the groups in their displayed order: two applications on desktop 1
    // take 0 and 1, so Mail is at 2. An index worked out before the grouping would highlight the
    // wrong tile.
    EXPECT_EQ(manager().selectedIndex.get(), 2);
}

TEST_F(AppSwitcherManagerTest, PanelWidthFollowsTheGroupsAndTheScreen) {
    struct Case {
        std::vector<int> groups;
        double width;
    };
    // 480 is the least width, used for no groups and for a single application. Four applications
    // need 502 in one group and 517 when split 3 and 1, so the break between two groups costs 15.
    for (const Case& c : {Case{{}, 480}, Case{{4}, 502}, Case{{3, 1}, 517}, Case{{1}, 480}}) {
        SCOPED_TRACE(c.width);
        std::vector<AppSwitcherSpaceGroup> groups;
        qint64 pid = 1;
        for (int count : c.groups) {
            AppSwitcherSpaceGroup group;
            group.id = QString::number(pid);
            for (int index = 0; index < count; ++index) {
                RunningApplication application;
                application.processIdentifier = pid++;
                group.apps.push_back(application);
            }
            groups.push_back(group);
        }
        // Setting the groups directly bypasses the scan of running applications, so the width
        // depends on the group sizes alone.
        manager().spaceGroups.set(groups);
        EXPECT_EQ(manager().panelWidth(), c.width);
    }

    // On a screen 500 wide the panel is held to 450, below its usual minimum of 480. Centring then
    // gives x = (500 - 450) / 2 = 25 and y = (400 - 245) / 2 = 77.5.
    sim().screens().setScreens({{QStringLiteral("small"), QRectF(0, 0, 500, 400), QRectF(0, 0, 500, 400)}});
    sim().eventMonitors().warpPointer({250, 200});
    addApp(601, QStringLiteral("Mail"));
    manager().showPanel();
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->frame(), QRectF(25, 77.5, 450, 245));
}

TEST_F(AppSwitcherManagerTest, AShowFadesInTheCentredPanelOnTheScreenUnderThePointerAndInstallsTheMonitors) {
    sim().screens().setScreens({{QStringLiteral("left"), QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
                                {QStringLiteral("right"), QRectF(1440, 0, 1000, 800), QRectF(1440, 0, 1000, 780)}});
    sim().eventMonitors().warpPointer({2000, 100});
    addApp(501, QStringLiteral("Mail"));
    manager().toggle();
    // The pointer is on the right screen, whose second rectangle starts at 1440 and measures 1000
    // by 780. The panel is centred in that one: x = 1440 + (1000 - 480) / 2 = 1700 and y = (780 -
    // 245) / 2 = 267.5. The full height of 800 would have given 277.5. Alpha is set to 0 before
    // the panel is ordered front, otherwise it would flash up opaque ahead of the fade.
    EXPECT_EQ(panels.log, QStringList({"make", "setFrame 1700,267.5 480x245", "acceptsMouseMoved true", "setAlpha 0",
                                       "orderFront", "animateAlpha 1 0.15 easeOut"}));
    EXPECT_EQ(panels.handed.lock().get(), &manager()) << "the panel is made for this switcher";
    EXPECT_EQ(sim().eventMonitors().monitorCount(EventType::leftMouseDown, true), 1);
    EXPECT_EQ(sim().eventMonitors().monitorCount(EventType::rightMouseDown, false), 1);
    EXPECT_EQ(sim().eventMonitors().monitorCount(EventType::keyDown, true), 1);
}

TEST_F(AppSwitcherManagerTest, WithoutAnyScreenTheShowStopsHidden) {
    sim().screens().setScreens({});
    addApp(501, QStringLiteral("Mail"));
    manager().toggle();
    EXPECT_FALSE(manager().isVisible.get());
    // The panel is made before the lack of a screen stops the show. The show must give up before
    // it marks itself visible or installs monitors, since no later hide would come to remove them.
    EXPECT_EQ(panels.made, 1);
    EXPECT_EQ(sim().eventMonitors().monitorCount(EventType::keyDown, true), 0);
}

TEST_F(AppSwitcherManagerTest, AScanThatEndsAfterTheHideMakesTheNextShowTall) {
    addApp(501, QStringLiteral("Mail"));
    manager().showPanel();
    EXPECT_EQ(panel()->frame().height(), 245);
    cleaner().scan();
    // The hide comes while the scan is still running. Its result arrives during settle() and sets
    // showResidualList, which the next show reads to choose the height of 440 instead of 245.
    manager().hidePanel();
    settle();
    EXPECT_TRUE(cleaner().showResidualList.get());
    manager().showPanel();
    EXPECT_EQ(panel()->frame().height(), 440);

    manager().hidePanel();
    sim().mainQueue().advance(1);
    manager().showPanel();
    // The residual list did not outlive the second hide, so this show is back to the short height.
    EXPECT_EQ(panel()->frame().height(), 245);
    cleaner().scan();
    panels.log.clear();
    settle();
    // A scan that ends while the panel is open resizes it with an animation instead of waiting for
    // the next show. The panel stays centred as it grows: its middle is 217.5 + 220 = 437.5, the
    // same as 315 + 122.5 at the short height.
    EXPECT_EQ(panels.log, QStringList{"animateFrame 480,217.5 480x440 0.22 easeInOut"});
}

TEST_F(AppSwitcherManagerTest, HidingFadesOutAndTearsDownUnlessAShowComesWithinTheFade) {
    addApp(501, QStringLiteral("Mail"), {}, 100);
    manager().showPanel();
    settle();
    panels.log.clear();
    manager().hidePanel();
    EXPECT_EQ(panels.log, QStringList({"acceptsMouseMoved false", "arrowCursor", "animateAlpha 0 0.12 easeIn"}));
    // The monitors go at the start of the fade, not at its end, so keys pressed while the panel
    // fades out no longer reach the switcher.
    EXPECT_EQ(sim().eventMonitors().monitorCount(EventType::keyDown, true), 0);
    sim().mainQueue().advance(0.1);
    // The fade takes 0.12 seconds and this show comes after 0.1, so the teardown is still pending.
    // The show has to cancel it: were it to run during the next second, it would destroy a panel
    // that is on screen again. The same panel is reused, hence one made and one alive.
    manager().showPanel();
    sim().mainQueue().advance(1);
    EXPECT_EQ(panels.made, 1);
    EXPECT_EQ(panels.alive, 1);
    EXPECT_TRUE(manager().isVisible.get());

    manager().hidePanel();
    // With no show in between, the end of the fade destroys the panel and empties the lists and
    // memory figures, so nothing stale is left for the next opening.
    sim().mainQueue().advance(0.12);
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(panels.alive, 0);
    EXPECT_TRUE(manager().runningApps.get().empty());
    EXPECT_TRUE(manager().appMemoryMap.get().empty());
    EXPECT_FALSE(manager().systemMemory.get().has_value());
    EXPECT_EQ(manager().icons().size(), 0);
}

TEST_F(AppSwitcherManagerTest, ASecondScheduleDropsTheFirstPairEvenAReadingUnderWay) {
    addApp(501, QStringLiteral("Mail"));
    manager().showPanel();
    settle();
    int published = 0;
    // skipCurrent leaves out the value already held, so the counter sees only readings published
    // from here on.
    auto subscription = manager().systemMemory.subscribe([&](const auto&) { ++published; }, {.skipCurrent = true});
    manager().scheduleRefreshes();
    // After 0.3 seconds the first pair has not read yet. The second schedule has to cancel it, or
    // its reading would show up in the count during the 0.5 seconds that follow.
    sim().mainQueue().advance(0.3);
    manager().scheduleRefreshes();
    sim().mainQueue().advance(0.5);
    // The second pair's first reading is under way; a third schedule drops it.
    manager().scheduleRefreshes();
    settle();
    // Cancelling timers alone is not enough: a reading that has already begun must also have its
    // result thrown away when a newer schedule replaces it.
    EXPECT_EQ(published, 0);
    // Only the third pair is left. It publishes once within 0.5 seconds and once more within the
    // next second; the five seconds after that add nothing, so a schedule ends after two readings
    // and does not repeat.
    sim().mainQueue().advance(0.5);
    settle();
    EXPECT_EQ(published, 1);
    sim().mainQueue().advance(1);
    settle();
    EXPECT_EQ(published, 2);
    sim().mainQueue().advance(5);
    settle();
    EXPECT_EQ(published, 2);
}

TEST_F(AppSwitcherManagerTest, OrderingPutsRecentThenNewerThenByCodePoint) {
    auto make = [](qint64 pid, const QString& name, std::optional<QDateTime> launched = std::nullopt) {
        RunningApplication application;
        application.processIdentifier = pid;
        application.localizedName = name;
        application.launchDate = std::move(launched);
        return application;
    };
    const QDateTime early(QDate(2026, 1, 1), QTime(9, 0));
    const QDateTime late = early.addSecs(60);
    // Only 7 is in the recent list, so in the first two cases it wins over 8 despite its later
    // name and earlier launch. The other cases fall through to launch date, then to name.
    const std::vector<qint64> mru{7};
    struct Case {
        RunningApplication a, b;
        bool before;
    };
    // Both spellings show the same text. Compared unit by unit, the decomposed one would come
    // first, as plain e is below the accented letter. The two cases that use them expect false in
    // both directions, so equivalent spellings must compare as equal or the order would depend on
    // how a name was typed.
    const QString composed = QStringLiteral("\u00e9t\u00e9");
    const QString decomposed = QStringLiteral("e\u0301te\u0301");
    for (const Case& c : {
             Case{make(7, "zz", early), make(8, "aa", late), true},
             Case{make(8, "aa", late), make(7, "zz", early), false},
             Case{make(8, "b", late), make(9, "a", early), true},
             Case{make(8, "b", early), make(9, "a", early), false},
             Case{make(8, "Zed"), make(9, "alpha"), true},
             Case{make(8, "alpha"), make(9, "Zed"), false},
             Case{make(8, composed), make(9, decomposed), false},
             Case{make(9, decomposed), make(8, composed), false},
             Case{make(8, "\u00c5"), make(9, "\U0001F600"), true},
             Case{make(8, "x"), make(8, "a"), false},
         }) {
        SCOPED_TRACE((c.a.localizedName + " / " + c.b.localizedName).toStdString());
        EXPECT_EQ(isOrderedBeforeMRU(c.a, c.b, mru), c.before);
    }
}

TEST_F(AppSwitcherManagerTest, IconsAreCachedPerApplicationAndSizeAtTwiceThePoints) {
    RunningApplication unnamed;
    unnamed.processIdentifier = 4242;
    RunningApplication mail;
    mail.processIdentifier = 501;
    mail.bundleIdentifier = QStringLiteral("com.example.Mail");
    AppIconCache& icons = manager().icons();
    // The key is the bundle identifier, or the process identifier where there is none, followed by
    // the size cut to whole points. Sizes 68 and 68.9 therefore share one entry.
    EXPECT_EQ(AppIconCache::key(unnamed, 68), "4242_68");
    EXPECT_EQ(AppIconCache::key(mail, 68.9), "com.example.Mail_68");
    const auto first = icons.icon(unnamed, 68);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelSize(), 136);
    EXPECT_EQ(icons.icon(unnamed, 68), first);
    icons.icon(mail, 68);
    icons.icon(mail, 32);
    // Four requests have succeeded but only three icons were drawn: the second one for the unnamed
    // application at 68 came from the cache. The two sizes of Mail are separate entries.
    EXPECT_EQ(sim().runningApplications().iconsDrawn().size(), 3u);
    EXPECT_FALSE(icons.icon(mail, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(icons.icon(mail, 0));

    // Removing works per application, not per key: both Mail sizes go and only the unnamed icon
    // stays. prune() works the other way round and keeps just the applications it is given.
    icons.removeIcons(mail);
    EXPECT_EQ(icons.size(), 1);
    icons.icon(mail, 68);
    icons.prune({mail});
    EXPECT_FALSE(icons.contains("4242_68"));
    EXPECT_TRUE(icons.contains("com.example.Mail_68"));

    sim().runningApplications().setIconUndrawable(700);
    RunningApplication broken;
    broken.processIdentifier = 700;
    EXPECT_FALSE(icons.icon(broken, 68));
    EXPECT_FALSE(icons.contains("700_68"));
}

TEST_F(AppSwitcherManagerTest, AMissingIconIsLookedUpOnceAcrossOpeningsUntilTheApplicationChangesItsWindowsOrQuits) {
    const auto mail = addApp(501, QStringLiteral("Mail"));
    const auto notes = addApp(502, QStringLiteral("Notes"));
    sim().runningApplications().setIconUndrawable(501);
    AppIconCache& icons = manager().icons();
    // Counts how often the platform was asked for an icon of this bundle. A cached answer,
    // including a remembered failure, does not add to it.
    const auto lookups = [this](const QString& bundle) {
        const auto& drawn = sim().runningApplications().iconsDrawn();
        return std::count_if(drawn.begin(), drawn.end(),
                             [&bundle](const auto& entry) { return entry.first == bundle; });
    };
    // Each opening draws both tiles, twice over.
    const auto openAndDraw = [&] {
        manager().toggle();
        settle();
        for (int drawing = 0; drawing < 2; ++drawing) {
            EXPECT_FALSE(icons.icon(mail, 68));
            EXPECT_TRUE(icons.icon(notes, 68));
        }
        sim().mainQueue().advance(1);
        manager().toggle();
        sim().mainQueue().advance(1);
        settle();
        EXPECT_FALSE(manager().hasPanel());
    };

    openAndDraw();
    openAndDraw();
    // Two openings with two drawings each make four requests for each application, yet the
    // platform is asked once. The failure for Mail is remembered just as the picture for Notes is,
    // and both survive the teardown of the panel.
    EXPECT_EQ(lookups(QStringLiteral("com.example.Mail")), 1);
    EXPECT_EQ(lookups(QStringLiteral("com.example.Notes")), 1);

    // A new window may bring a picture: looked up again, once.
    platform::WindowInfo second;
    second.number = 50101;
    second.ownerPid = 501;
    second.ownerName = QStringLiteral("Mail");
    second.onScreen = true;
    second.bounds = QRectF(120, 120, 400, 300);
    sim().windows().addWindow(second);
    openAndDraw();
    openAndDraw();
    // The new window belongs to 501, so only Mail's remembered failure is dropped. Its next lookup
    // fails too and is remembered again, which makes two in all after four openings.
    EXPECT_EQ(lookups(QStringLiteral("com.example.Mail")), 2);
    EXPECT_EQ(lookups(QStringLiteral("com.example.Notes")), 1);

    ASSERT_TRUE(icons.contains(QStringLiteral("com.example.Notes_68")));
    sim().runningApplications().quitApplication(502);
    sim().runningApplications().quitApplication(501);
    settle();
    EXPECT_FALSE(icons.contains(QStringLiteral("com.example.Notes_68")));
    // Quitting clears the remembered failure as well as any stored icon, so this request goes to
    // the platform a third time.
    EXPECT_FALSE(icons.icon(mail, 68));
    EXPECT_EQ(lookups(QStringLiteral("com.example.Mail")), 3);
}

// MARK: - Keys, clicks and switching

TEST_F(AppSwitcherManagerTest, SelectionMovesWrapAround) {
    for (qint64 pid = 501; pid <= 505; ++pid)
        addApp(pid, QStringLiteral("App%1").arg(pid));
    manager().showPanel();
    manager().selectedIndex.set(4);
    manager().selectNext();
    EXPECT_EQ(manager().selectedIndex.get(), 0);
    manager().selectPrevious();
    EXPECT_EQ(manager().selectedIndex.get(), 4);

    // With nothing listed, both moves leave the index at 4 and activation does nothing. The index
    // then points past the end of the list, so code that reads an entry through it must check the
    // size first.
    manager().runningApps.set({});
    manager().selectNext();
    manager().selectPrevious();
    EXPECT_EQ(manager().selectedIndex.get(), 4);
    manager().activateSelectedApp();
    EXPECT_TRUE(sim().runningApplications().activations().empty());
}

TEST_F(AppSwitcherManagerTest, ASwitchHidesAtOnceBringsTheApplicationBackAndIgnoresASecondWithinAThirdOfASecond) {
    auto mail = addApp(501, QStringLiteral("Mail"));
    addApp(502, QStringLiteral("Notes"));
    mail.hidden = true;
    mail.bundlePath = QStringLiteral("/usr/share/applications/mail.desktop");
    auto& accessibility = sim().accessibilityWindows();
    accessibility.addElement(501, {.windowNumber = 50100, .minimized = true});
    accessibility.addElement(501, {.windowNumber = 50101, .minimized = true});
    manager().showPanel();
    panels.log.clear();

    manager().switchToApp(mail);
    EXPECT_FALSE(manager().isVisible.get());
    // A switch skips the fade that hidePanel() uses: alpha drops to 0 and the panel is ordered out
    // in the same call, so it does not linger over the application being brought forward.
    EXPECT_EQ(panels.log, QStringList({"acceptsMouseMoved false", "setAlpha 0", "orderOut", "arrowCursor"}));
    EXPECT_TRUE(manager().runningApps.get().empty());
    EXPECT_EQ(sim().eventMonitors().monitorCount(EventType::keyDown, true), 0);
    ASSERT_EQ(sim().runningApplications().unhidden().size(), 1u);
    EXPECT_EQ(sim().runningApplications().activations(),
              (std::vector<std::pair<QString, bool>>{{QStringLiteral("com.example.Mail"), true}}));
    EXPECT_EQ(sim().launcher().openedApplications(), QStringList{*mail.bundlePath});
    // Both minimized windows of the application are restored, not just the first one found.
    EXPECT_EQ(accessibility.requests(), QStringList({"setMinimized 50100 false", "setMinimized 50101 false"}));
    EXPECT_EQ(manager().mruPIDs().front(), 501);
    // The panel object goes on a later turn of the queue, not within switchToApp() itself.
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(panels.alive, 0);

    RunningApplication notes;
    notes.processIdentifier = 502;
    // 0.29 seconds after the last switch is still ignored, and the extra 0.01 brings it to 0.3,
    // which acts. Here the limit itself is accepted, unlike the 0.25 of toggle().
    sim().mainQueue().advance(0.29);
    manager().switchToApp(notes);
    EXPECT_EQ(sim().runningApplications().activations().size(), 1u);
    sim().mainQueue().advance(0.01);
    manager().switchToApp(notes);
    EXPECT_EQ(sim().runningApplications().activations().size(), 2u);
}

TEST_F(AppSwitcherManagerTest, TheNextToggleAfterASwitchMakesAFreshPanelWithTheChosenApplicationFirst) {
    addApp(501, QStringLiteral("Mail"));
    addApp(502, QStringLiteral("Notes"));
    manager().toggle();
    manager().selectedIndex.set(1);
    const qint64 chosen = listedPids()[1];
    manager().activateSelectedApp();
    sim().mainQueue().advance(0.5);
    manager().toggle();
    // The switch destroyed the first panel, so this show has to make another. The chosen
    // application was recorded as the latest, which puts it first, with the highlight at 0.
    EXPECT_EQ(panels.made, 2);
    EXPECT_EQ(listedPids().front(), chosen);
    EXPECT_EQ(manager().selectedIndex.get(), 0);
}

TEST_F(AppSwitcherManagerTest, OnlyTheExactFinderIdentifierGetsTheActivationScript) {
    // The comparison is case-sensitive: the capitalised form is switched to like any other
    // application, and only the second one runs the script. The one-second step in the loop keeps
    // the second switch from being ignored as a repeat.
    for (const QString& id : {QStringLiteral("com.apple.Finder"), QStringLiteral("com.apple.finder")}) {
        RunningApplication application;
        application.processIdentifier = 300;
        application.bundleIdentifier = id;
        sim().mainQueue().advance(1);
        manager().switchToApp(application);
        settle();
    }
    EXPECT_EQ(sim().runningApplications().appleScriptsRun(), QStringList{"tell application \"Finder\" to activate"});
}

TEST_F(AppSwitcherManagerTest, ClicksOutsideThePanelHideItOnALaterTurnAndClicksInsideDoNot) {
    addApp(501, QStringLiteral("Mail"));
    auto& hands = sim().eventMonitors();
    struct Case {
        QPointF at;
        bool right;
        bool programActive;
        bool hides;
    };
    // The panel spans y from 315 to 560 around the middle of the screen, so 720,450 is inside and
    // 10,10 outside. Left and right clicks, with this program active or not, must agree.
    for (const Case& c :
         {Case{{720, 450}, false, false, false}, Case{{10, 10}, false, false, true}, Case{{10, 10}, true, false, true},
          Case{{10, 10}, false, true, true}, Case{{720, 450}, true, true, false}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2 right %3 own %4")
                         .arg(c.at.x())
                         .arg(c.at.y())
                         .arg(c.right)
                         .arg(c.programActive)
                         .toStdString());
        manager().showPanel();
        hands.setProgramActive(c.programActive);
        hands.warpPointer(c.at);
        hands.click(c.right);
        if (!c.programActive) {
            EXPECT_TRUE(manager().isVisible.get()) << "global clicks act on a later turn";
        }
        sim().mainQueue().runUntilIdle();
        EXPECT_EQ(manager().isVisible.get(), !c.hides);
        if (manager().isVisible.get())
            manager().hidePanel();
        // The next show picks its screen from the pointer, so it goes back to the middle. The
        // second that follows lets the fade finish before the panel is shown again.
        hands.warpPointer({720, 450});
        sim().mainQueue().advance(1);
    }
}

// A click on a control that shrinks the panel (OK under the residual list) lands inside the panel as it was then,
// though the deferred test finds the panel smaller.
TEST_F(AppSwitcherManagerTest, AClickInsideThatShrinksThePanelBeforeTheTestRunsLeavesItShown) {
    addApp(501, QStringLiteral("Mail"));
    auto& hands = sim().eventMonitors();
    manager().showPanel();
    cleaner().showResidualList.set(true);
    manager().positionPanel();
    sim().mainQueue().advance(1);
    ASSERT_EQ(manager().panel()->frame().height(), 440);
    // The tall panel starts at y = 217.5, so this point is at 227.5. After dismiss() the panel
    // starts at 315 and the point lies outside. The position must therefore be judged against the
    // frame at the time of the click, not when the deferred handler runs.
    const QPointF nearTheBottom(720, manager().panel()->frame().top() + 10);
    hands.warpPointer(nearTheBottom);
    hands.click(false);
    cleaner().dismiss();
    ASSERT_FALSE(manager().panel()->frame().contains(nearTheBottom));
    sim().mainQueue().runUntilIdle();
    EXPECT_TRUE(manager().isVisible.get());

    // The next click there is outside.
    hands.click(false);
    sim().mainQueue().runUntilIdle();
    EXPECT_FALSE(manager().isVisible.get());
}

TEST_F(AppSwitcherManagerTest, EscapeTypedInAnotherApplicationHidesThePanelAndOtherKeysDoNot) {
    addApp(501, QStringLiteral("Mail"));
    manager().showPanel();
    sim().eventMonitors().pressKey(0x7D);
    sim().mainQueue().runUntilIdle();
    EXPECT_TRUE(manager().isVisible.get());
    sim().eventMonitors().pressKey(53);
    // The key is handled on a later turn, so the panel is still up straight after the press and
    // goes once the queue has run.
    EXPECT_TRUE(manager().isVisible.get());
    sim().mainQueue().runUntilIdle();
    EXPECT_FALSE(manager().isVisible.get());
}

} // namespace
} // namespace tessavane::tools
