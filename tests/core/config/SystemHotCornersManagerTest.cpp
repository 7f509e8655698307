/*
 * Covers which corners the system already uses and how its actions are named. A refresh reads the
 * Dock's settings and the desktop's own hot corners into a map that answers isOccupied() and
 * occupant(), then publishes the map through occupiedCorners. On the main thread both are up to
 * date when the refresh returns. From another thread the map changes at once, but the publication
 * waits in the main queue until that runs.
 */
#include "core/config/SystemHotCornersManager.h"
#include "support/Builders.h"
#include "support/SimTest.h"

#include <memory>
#include <thread>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;
using K = SystemHotCornerAction::Kind;
using platform::PropertyValue;

class HotCornersTest : public test::SimTest {
protected:
    // Changes the stored setting only. A manager that already exists sees it at its next read, so
    // tests either call this before manager() or trigger a read afterwards.
    void dock(const char* key, const PropertyValue& value) {
        sim().preferenceDomains().setValue("com.apple.dock", key, value);
    }
    SystemHotCornersManager& manager() { return SystemHotCornersManager::shared(); }
};

TEST_F(HotCornersTest, DockCodesMapToActionsAndTitles) {
    struct Case {
        qint64 code;
        std::optional<K> kind;
        const char* title;
    };
    // Codes up to 1, negative ones included, mean a free corner. Codes from 2 on are taken: one
    // without a title of its own, such as 8 or 99, still counts and shows its number.
    const Case cases[] = {
        {-3, {}, ""},
        {0, {}, ""},
        {1, {}, ""},
        {2, K::missionControl, "Mission Control"},
        {3, K::applicationWindows, "Application Windows"},
        {4, K::desktop, "Desktop"},
        {5, K::startScreenSaver, "Start Screen Saver"},
        {6, K::disableScreenSaver, "Disable Screen Saver"},
        {7, K::dashboard, "Dashboard"},
        {8, K::custom, "System Action (8)"},
        {9, K::custom, "System Action (9)"},
        {10, K::putDisplayToSleep, "Put Display to Sleep"},
        {11, K::launchpad, "Launchpad"},
        {12, K::notificationCenter, "Notification Center"},
        {13, K::lockScreen, "Lock Screen"},
        {14, K::quickNote, "Quick Note"},
        {15, K::custom, "System Action (15)"},
        {99, K::custom, "System Action (99)"},
    };
    for (const Case& c : cases) {
        const auto action = SystemHotCornerAction::fromDockCode(c.code);
        ASSERT_EQ(action.has_value(), c.kind.has_value()) << c.code;
        // A free corner has no action to look at, and reading an empty optional would be
        // undefined.
        if (!action)
            continue;
        EXPECT_EQ(action->kind(), *c.kind) << c.code;
        EXPECT_EQ(action->title(), c.title);
    }
    EXPECT_EQ(SystemHotCornerAction::custom(21), *SystemHotCornerAction::fromDockCode(21));
    // The code takes part in the comparison, so two custom actions of the same kind still differ.
    EXPECT_NE(SystemHotCornerAction::custom(21), SystemHotCornerAction::custom(22));
}

TEST_F(HotCornersTest, ReadsTheFourCornersAndIgnoresValuesThatAreNotNumbers) {
    dock("wvous-tl-corner", 1);
    dock("wvous-tr-corner", 8);
    // Text, not a number. Converted, it would be Start Screen Saver; instead the corner stays
    // free, as checked below.
    dock("wvous-bl-corner", QStringLiteral("5"));
    dock("wvous-br-corner", 13);
    dock("wvous-tl-modifier", 1048576); // modifier settings are not read: a corner is taken all the same
    EXPECT_EQ(manager().occupiedCorners.get(),
              (OccupiedCorners{{C::topRight, SystemHotCornerAction::custom(8)},
                               {C::bottomRight, SystemHotCornerAction::of(K::lockScreen)}}));
    EXPECT_FALSE(manager().isOccupied(C::topLeft));
    EXPECT_FALSE(manager().isOccupied(C::bottomLeft));
    EXPECT_EQ(manager().occupant(C::bottomRight)->title(), "Lock Screen");
    // bottom is a zone along the edge, not a corner, so it stays free although both settings
    // beside it hold a value.
    EXPECT_FALSE(manager().isOccupied(C::bottom));
}

TEST_F(HotCornersTest, NothingSetLeavesEveryCornerFree) {
    EXPECT_TRUE(manager().occupiedCorners.get().empty());
    for (auto c : CornerPosition::allPositions)
        EXPECT_FALSE(manager().isOccupied(c));
}

TEST_F(HotCornersTest, ActivationRereadsTheSettingsAndEveryRefreshIsPublished) {
    std::vector<OccupiedCorners> seen;
    auto subscription =
        manager().occupiedCorners.subscribe([&](const auto& m) { seen.push_back(m); }, {.skipCurrent = true});
    dock("wvous-tl-corner", 2);
    EXPECT_FALSE(manager().isOccupied(C::topLeft)); // not seen before the next read
    // An application becoming active is enough to read the settings again, without a call to
    // refresh().
    sim().runningApplications().activateApplication();
    EXPECT_TRUE(manager().isOccupied(C::topLeft));
    manager().refresh(); // unchanged settings still notify
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0].at(C::topLeft).kind(), K::missionControl);
    // One synchronization for each read: when the manager was made, on the activation and in
    // refresh().
    EXPECT_EQ(sim().preferenceDomains().synchronizeCount("com.apple.dock"), 3);
}

TEST_F(HotCornersTest, TheDesktopsOwnHotCornersAreFollowedAsTheyChangeAndWinOverTheDock) {
    std::vector<OccupiedCorners> seen;
    auto subscription =
        manager().occupiedCorners.subscribe([&](const auto& m) { seen.push_back(m); }, {.skipCurrent = true});
    // An action of the desktop carries three texts: who keeps the corner, what it does there, and
    // where the user can switch it off.
    const SystemHotCornerAction overview = SystemHotCornerAction::ofDesktop(
        "GNOME", "Activities Overview", QStringLiteral("Settings \u203a Multitasking \u203a Hot Corner"));

    sim().preferenceDomains().setDesktopHotCorners({test::gnomeHotCorner()});
    ASSERT_EQ(seen.size(), 1u) << "the desktop's announcement alone re-reads";
    EXPECT_EQ(seen.back(), (OccupiedCorners{{C::topLeft, overview}}));
    EXPECT_EQ(manager().occupant(C::topLeft), overview);
    EXPECT_EQ(overview.kind(), K::desktopFunction);
    EXPECT_EQ(overview.label(), "GNOME: Activities Overview");
    EXPECT_EQ(overview.keeperInText(), "GNOME");
    EXPECT_EQ(overview.switchedOffIn(), QStringLiteral("Settings \u203a Multitasking \u203a Hot Corner"));
    // Same function, but another desktop and another place to switch it off, so the two are not
    // equal.
    EXPECT_NE(overview, SystemHotCornerAction::ofDesktop("KDE Plasma", "Activities Overview", "elsewhere"));

    // Both settings are for the Dock, and one falls on the corner the desktop already holds. After
    // the refresh the desktop keeps the top left and the Dock supplies only the bottom right.
    dock("wvous-tl-corner", 13);
    dock("wvous-br-corner", 13);
    manager().refresh();
    EXPECT_EQ(manager().occupiedCorners.get(),
              (OccupiedCorners{{C::topLeft, overview}, {C::bottomRight, SystemHotCornerAction::of(K::lockScreen)}}));

    // With the desktop's entry withdrawn, the Dock's setting for the top left shows again. It was
    // only covered, not lost, and no refresh() call is needed here either.
    sim().preferenceDomains().setDesktopHotCorners({});
    EXPECT_EQ(manager().occupiedCorners.get(),
              (OccupiedCorners{{C::topLeft, SystemHotCornerAction::of(K::lockScreen)},
                               {C::bottomRight, SystemHotCornerAction::of(K::lockScreen)}}));
    EXPECT_EQ(SystemHotCornerAction::of(K::lockScreen).label(), "System: Lock Screen");
    EXPECT_EQ(SystemHotCornerAction::of(K::lockScreen).keeperInText(), "the system");
}

TEST_F(HotCornersTest, RefreshOffTheMainThreadSwapsTheLockedMapAtOnceAndPublishesLater) {
    // Made here, on the main thread, so the first empty map is already published and only the
    // refresh below is left waiting.
    auto& m = manager();
    dock("wvous-bl-corner", 10);
    // Joining at once means the refresh has finished before the checks, so nothing here depends on
    // timing.
    std::thread([&] { m.refresh(); }).join();
    EXPECT_TRUE(m.isOccupied(C::bottomLeft));
    // Subscribers still have the old map, as values are published from the main queue only.
    EXPECT_TRUE(m.occupiedCorners.get().empty());
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(m.occupiedCorners.get().at(C::bottomLeft).kind(), K::putDisplayToSleep);
}

TEST_F(HotCornersTest, CreatedOffTheMainThreadStillPublishesItsFirstMap) {
    dock("wvous-tr-corner", 4);
    sim().backgroundQueue().run([] { SystemHotCornersManager::shared(); });
    // The construction has to be finished before manager() is called, which might otherwise make
    // the instance on this thread and miss the case.
    sim().backgroundQueue().drain();
    auto& m = manager();
    EXPECT_TRUE(m.isOccupied(C::topRight));
    EXPECT_TRUE(m.occupiedCorners.get().empty());
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(m.occupiedCorners.get(), (OccupiedCorners{{C::topRight, SystemHotCornerAction::of(K::desktop)}}));
}

TEST_F(HotCornersTest, APublicationQueuedForAManagerThatIsGoneDoesNothing) {
    dock("wvous-tr-corner", 4);
    // Built directly instead of through shared(), so that the test owns the manager and can
    // destroy it.
    auto gone = std::make_unique<SystemHotCornersManager>(sim().mainQueue(), sim().preferenceDomains(),
                                                          sim().runningApplications());
    std::thread([&] { gone->refresh(); }).join();
    gone.reset();
    // At least one task must have run. With an empty queue the test would pass without a
    // publication ever meeting the destroyed manager.
    EXPECT_GE(sim().mainQueue().runUntilIdle(), 1);
}

TEST_F(HotCornersTest, SettingsPaneFallsBackToTheOlderPane) {
    openDesktopAndDockSettings(sim().launcher());
    ASSERT_EQ(sim().launcher().openedUrls().size(), 1u);
    EXPECT_EQ(sim().launcher().openedUrls()[0].toString(),
              "x-apple.systempreferences:com.apple.Desktop-Settings.extension");

    sim().launcher().setSchemeWithoutHandler("x-apple.systempreferences");
    openDesktopAndDockSettings(sim().launcher());
    // The second call adds two entries to the first one: the newer pane, which nothing opens now,
    // and then the older pane. Attempts that fail are recorded as well.
    ASSERT_EQ(sim().launcher().openedUrls().size(), 3u);
    EXPECT_EQ(sim().launcher().openedUrls()[2].toString(), "x-apple.systempreferences:com.apple.preference.expose");
}

} // namespace
} // namespace tessavane
