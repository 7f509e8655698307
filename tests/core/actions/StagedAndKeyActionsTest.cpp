/*
 * Fires action entries by their identifier against a simulated system and checks which key events
 * go out, in what order and after what delay. The tests prepare the simulated state, call fire,
 * let time pass with wait where an entry has a delay, and then compare what was recorded. Two key
 * records are used together: posted lists the single key events, while performedFunctions ties a
 * SystemFunction to the events sent for it. The rows of a table share one simulator, so the loops
 * that compare key records clear them before firing again.
 */
#include "core/actions/KeyPosting.h"
#include "support/ActionTest.h"

#include <set>

namespace tessavane {
namespace {

using platform::KeyEvent;
using platform::SystemFunction;
using PerformedFunction = sim::SimKeyEvents::PerformedFunction;
namespace Mask = actions::Mask;

/// Entries that post one shortcut, at once or after staging another application.
class StagedAndKeyActionsTest : public test::ActionTest {
protected:
    // Both events carry the same flags, and the modifier keys get no events of their own. The
    // tests compare whole vectors, so an extra, missing or reordered event fails. For example,
    // press(45, Mask::command) is 45 down with command, then 45 up with command.
    static std::vector<KeyEvent> press(int code, std::uint64_t flags) {
        return {{code, true, flags}, {code, false, flags}};
    }
};

// No wait stands between fire and the checks, so an entry that put its shortcut behind a delay
// would fail here.
TEST_F(StagedAndKeyActionsTest, ShortcutsPostedAtOnce) {
    using F = SystemFunction;
    // Key codes repeat, so the flags decide: code 4 is hideApp with command, hideOthers with
    // command and option, and revealDesktop with function.
    const std::tuple<const char*, F, int, std::uint64_t> cases[] = {
        {"lockScreen", F::lockScreen, 12, Mask::command | Mask::control},
        {"spotlightSearch", F::spotlightSearch, 49, Mask::command},
        {"notificationCenter", F::notificationCenter, 45, Mask::function},
        {"captureArea", F::captureArea, 21, Mask::command | Mask::shift},
        {"captureScreen", F::captureScreen, 20, Mask::command | Mask::shift},
        {"maximizeWindow", F::fillWindow, 3, Mask::function | Mask::control},
        {"restoreSize", F::restoreWindow, 15, Mask::function | Mask::control},
        {"centerWindow", F::centerWindow, 8, Mask::function | Mask::control},
        {"newWindow", F::newWindow, 45, Mask::command},
        {"closeWindow", F::closeWindow, 13, Mask::command},
        {"minimizeWindow", F::minimizeWindow, 46, Mask::command},
        {"minimizeAll", F::minimizeAllWindows, 46, Mask::command | Mask::option},
        {"hideApp", F::hideApplication, 4, Mask::command},
        {"hideOthers", F::hideOtherApplications, 4, Mask::command | Mask::option},
        {"revealDesktop", F::revealDesktop, 4, Mask::function},
        {"focusDock", F::focusDock, 0, Mask::function},
        {"openControlCenter", F::controlCenter, 8, Mask::function},
    };
    for (auto [id, function, code, flags] : cases) {
        // Without this the second row would still see the events of lockScreen and its comparison
        // would fail.
        sim().keyEvents().clear();
        // The input text must change neither the events nor the function.
        fire(id, QStringLiteral("ignored input"));
        EXPECT_EQ(sim().keyEvents().posted(), press(code, flags)) << id;
        // One function per entry, holding the same events as posted. Checking posted alone would
        // not notice a correct key press recorded under the wrong function.
        EXPECT_EQ(sim().keyEvents().performedFunctions(),
                  (std::vector<PerformedFunction>{{function, press(code, flags)}}))
            << id;
    }
    EXPECT_TRUE(toasts().empty());
}

// When the Dock hides itself, the window is restored first and the Dock toggled 0.1 seconds later.
// Otherwise the Dock is toggled first and the window filled 0.15 seconds later.
TEST_F(StagedAndKeyActionsTest, DockToggleAndWindowFillFollowTheDockSetting) {
    using F = SystemFunction;
    const PerformedFunction dock{F::toggleDockHiding, press(2, Mask::command | Mask::option)};
    const PerformedFunction restore{F::restoreWindow, press(15, Mask::function | Mask::control)};
    const PerformedFunction fill{F::fillWindow, press(3, Mask::function | Mask::control)};
    const struct {
        // Empty means that no value is stored. The number 1 counts as true, but the text "1" is
        // treated like false or a missing value.
        std::optional<platform::PropertyValue> autohide;
        PerformedFunction first;
        double delay;
        PerformedFunction second;
    } cases[] = {
        {true, restore, 0.1, dock}, {1, restore, 0.1, dock}, {std::nullopt, dock, 0.15, fill},
        {false, dock, 0.15, fill},  {"1", dock, 0.15, fill},
    };
    for (const auto& c : cases) {
        sim().keyEvents().clear();
        // The row without a value follows one that stored 1, so it has to remove the setting and
        // cannot just skip writing it.
        if (c.autohide)
            sim().preferenceDomains().setValue("com.apple.dock", "autohide", *c.autohide);
        else
            sim().preferenceDomains().removeValue("com.apple.dock", "autohide");
        fire("hideDockAndMaximizeWindow");
        EXPECT_EQ(sim().keyEvents().performedFunctions(), std::vector<PerformedFunction>{c.first});
        // Brackets the delay: for 0.15 there is still one function at 0.14 and the second has
        // joined it at 0.15. Waiting it out also keeps the second step from landing in the records
        // of the next row.
        wait(c.delay - 0.01);
        EXPECT_EQ(sim().keyEvents().performedFunctions().size(), 1u);
        wait(0.01);
        EXPECT_EQ(sim().keyEvents().performedFunctions(), (std::vector<PerformedFunction>{c.first, c.second}));
    }
}

// A switch is control down, arrow down, arrow up, control up. The last event is left out when
// either control key is already held, because it would release a modifier the user is still
// pressing: 4 events with nothing held, 3 with control held.
TEST_F(StagedAndKeyActionsTest, DesktopSwitchLeavesTheUsersModifiersAsTheyAre) {
    using platform::EventSourceState;
    // The arrow events have these flags in every row, so a held shift or option must not leak into
    // them.
    constexpr std::uint64_t arrow = 0xA40000;
    const KeyEvent controlDown{59, true, Mask::control};
    const struct {
        const char* name;
        const char* id;
        std::uint64_t heldFlags;
        std::set<int> heldKeys;
        // The closing control release carries the flags that were held, 0 or Mask::shift here, so
        // a held shift still counts after it.
        std::vector<KeyEvent> expected;
    } cases[] = {
        {"nothing held",
         "previousDesktop",
         0,
         {},
         {controlDown, {123, true, arrow}, {123, false, arrow}, {59, false, 0}}},
        {"shift held",
         "nextDesktop",
         Mask::shift,
         {56},
         {controlDown, {124, true, arrow}, {124, false, arrow}, {59, false, Mask::shift}}},
        {"left control held",
         "nextDesktop",
         Mask::control,
         {59},
         {controlDown, {124, true, arrow}, {124, false, arrow}}},
        {"right control held",
         "previousDesktop",
         Mask::control | Mask::option,
         {62},
         {controlDown, {123, true, arrow}, {123, false, arrow}}},
    };
    for (const auto& c : cases) {
        sim().keyEvents().clear();
        sim().keyEvents().setHeld(EventSourceState::hidSystem, c.heldFlags, c.heldKeys);
        fire(c.id);
        EXPECT_EQ(sim().keyEvents().posted(), c.expected) << c.name;
        // QByteArray makes this a comparison of text; two plain C strings would be compared by
        // address.
        const auto function =
            QByteArray(c.id) == "previousDesktop" ? SystemFunction::previousDesktop : SystemFunction::nextDesktop;
        EXPECT_EQ(sim().keyEvents().performedFunctions(), (std::vector<PerformedFunction>{{function, c.expected}}))
            << c.name;
        // The events come from a source of their own state, which no key the user holds touches.
        EXPECT_EQ(sim().keyEvents().sourcesMade(),
                  std::vector<EventSourceState>(c.expected.size(), EventSourceState::privateState))
            << c.name;
    }
    EXPECT_TRUE(toasts().empty());

    // Without such a source, the system's own state serves.
    sim().keyEvents().clear();
    // The count of 4 below depends on nothing being held; with control down the release would be
    // missing and the count would be 3.
    sim().keyEvents().setHeld(EventSourceState::hidSystem, 0);
    sim().keyEvents().failToCreateSource(EventSourceState::privateState);
    fire("nextDesktop");
    EXPECT_EQ(sim().keyEvents().posted().size(), 4u);
    EXPECT_EQ(sim().keyEvents().sourcesMade(), std::vector<EventSourceState>(4, EventSourceState::hidSystem));
    EXPECT_TRUE(toasts().empty());

    sim().keyEvents().clear();
    sim().keyEvents().setHeld(EventSourceState::hidSystem, 0);
    // The arrow's release, the third of four events, cannot be created. Since nothing at all is
    // posted, the events have to be created before the first one goes out; otherwise control would
    // be left pressed after the failure.
    sim().keyEvents().failToCreate(124, false);
    fire("nextDesktop");
    EXPECT_TRUE(sim().keyEvents().posted().empty());
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to switch desktop")});
}

// A staged entry opens its application at once, activates it after the delay of its row and posts
// the shortcut 0.3 seconds after that. For createNote this means activation at 2.5 seconds and the
// shortcut at 2.8.
TEST_F(StagedAndKeyActionsTest, StagedShortcutsFollowTheirApplicationAfterFixedDelays) {
    struct Case {
        const char* id;
        const char* opened;
        const char* activated;
        double delay;
        int code;
        std::uint64_t flags;
        SystemFunction function;
    };
    using F = SystemFunction;
    // The delay belongs to the entry and not to the application: with the Finder, createFolder
    // waits 2.0 seconds and goToFolder 1.5.
    const Case cases[] = {
        {"createNote", "/System/Applications/Notes.app", "com.apple.Notes", 2.5, 45, Mask::command, F::newNote},
        {"createEvent", "/System/Applications/Calendar.app", "com.apple.iCal", 2.5, 45, Mask::command,
         F::newCalendarEvent},
        {"createReminder", "/System/Applications/Reminders.app", "com.apple.reminders", 2.5, 45, Mask::command,
         F::newReminder},
        {"createEmail", "/System/Applications/Mail.app", "com.apple.mail", 2.5, 45, Mask::command, F::newEmail},
        {"newMessage", "/System/Applications/Messages.app", "com.apple.MobileSMS", 2.5, 45, Mask::command,
         F::newMessage},
        {"createRecording", "/System/Applications/VoiceMemos.app", "com.apple.VoiceMemos", 2.5, 45, Mask::command,
         F::newRecording},
        {"createFolder", "/System/Library/CoreServices/Finder.app", "com.apple.finder", 2.0, 45,
         Mask::command | Mask::shift, F::newFinderFolder},
        {"goToFolder", "/System/Library/CoreServices/Finder.app", "com.apple.finder", 1.5, 5,
         Mask::command | Mask::shift, F::goToFolder},
        {"readerMode", "/System/Volumes/Preboot/Cryptexes/App/System/Applications/Safari.app", "com.apple.safari", 2.5,
         15, Mask::command | Mask::shift, F::readerView},
        {"currentSong", "/System/Applications/Music.app", "com.apple.Music", 2.0, 37, Mask::command,
         F::showCurrentSong},
        {"stopPlayback", "/System/Applications/Music.app", "com.apple.Music", 2.0, 47, Mask::command, F::stopPlayback},
        {"openMiniplayer", "/System/Applications/Music.app", "com.apple.Music", 2.0, 46, Mask::command | Mask::option,
         F::openMiniPlayer},
        {"openFullPlayer", "/System/Applications/Music.app", "com.apple.Music", 2.0, 3, Mask::command | Mask::shift,
         F::openFullScreenPlayer},
        {"openNowPlaying", "/System/Applications/Music.app", "com.apple.Music", 2.0, 3, Mask::command | Mask::option,
         F::openNowPlaying},
        {"openLyrics", "/System/Applications/Music.app", "com.apple.Music", 2.0, 32, Mask::command | Mask::control,
         F::openLyrics},
    };
    for (const Case& c : cases) {
        restart();
        sim().keyEvents().clear();
        // Two running applications share the identifier, yet the count below may grow by one only,
        // so just one of them is activated.
        sim().runningApplications().setRunningApplications(
            {{QString::fromUtf8(c.activated), std::nullopt, "first", 1},
             {QString::fromUtf8(c.activated), std::nullopt, "second", 2}});
        // The checks compare with this starting count, so they hold whatever activations were
        // recorded earlier.
        const auto activationsBefore = sim().runningApplications().activations().size();
        fire(c.id);
        EXPECT_EQ(sim().launcher().openedApplications().back(), c.opened) << c.id;
        // Stops just short of the delay, at 2.49 for a delay of 2.5; the next wait goes on to
        // 2.51, which leaves a little room on both sides of the expected moment.
        wait(c.delay - 0.01);
        EXPECT_EQ(sim().runningApplications().activations().size(), activationsBefore) << c.id;
        wait(0.02);
        // An ASSERT, because calling back() below on an empty list would be undefined behaviour.
        ASSERT_EQ(sim().runningApplications().activations().size(), activationsBefore + 1) << c.id;
        EXPECT_EQ(sim().runningApplications().activations().back(), std::pair(QString::fromUtf8(c.activated), true))
            << c.id;
        // This starts 0.01 after the delay and ends at 0.28, too early for the shortcut; the next
        // 0.03 lead to 0.31, just past the 0.3 seconds between activation and shortcut.
        wait(0.27);
        EXPECT_TRUE(sim().keyEvents().posted().empty()) << c.id;
        wait(0.03);
        EXPECT_EQ(sim().keyEvents().posted(), press(c.code, c.flags)) << c.id;
        EXPECT_EQ(sim().keyEvents().performedFunctions(),
                  (std::vector<PerformedFunction>{{c.function, press(c.code, c.flags)}}))
            << c.id;
    }
    EXPECT_TRUE(toasts().empty());
}

TEST_F(StagedAndKeyActionsTest, StagedShortcutsPostNothingWhenTheirApplicationIsMissing) {
    // The second value is the name shown in the notice, which can differ from the bundle name:
    // "Voice Memos" here, VoiceMemos.app above. This table also covers emptyTrash, which the table
    // of delays does not.
    const std::pair<const char*, const char*> cases[] = {
        {"createNote", "Notes"},     {"createEvent", "Calendar"}, {"createReminder", "Reminders"},
        {"createEmail", "Mail"},     {"newMessage", "Messages"},  {"createRecording", "Voice Memos"},
        {"createFolder", "Finder"},  {"emptyTrash", "Finder"},    {"goToFolder", "Finder"},
        {"readerMode", "Safari"},    {"currentSong", "Music"},    {"stopPlayback", "Music"},
        {"openMiniplayer", "Music"}, {"openFullPlayer", "Music"}, {"openNowPlaying", "Music"},
        {"openLyrics", "Music"},
    };
    // Another application is in front, so a shortcut posted regardless would land in it.
    sim().runningApplications().bringToFront(
        platform::RunningApplication{QStringLiteral("org.editor"), {}, "Editor", 7});
    for (auto [id, name] : cases) {
        fire(id);
        // Longer than the slowest entry needs, 2.5 + 0.3 = 2.8 seconds, so a late shortcut would
        // show up in the checks after the loop.
        wait(3.0);
        EXPECT_EQ(toasts(), std::vector<Toast>{failure(QString::fromUtf8(name) + " is not available")}) << id;
    }
    EXPECT_TRUE(sim().keyEvents().posted().empty());
    EXPECT_TRUE(sim().keyEvents().performedFunctions().empty());
    EXPECT_TRUE(sim().runningApplications().activations().empty());
}

TEST_F(StagedAndKeyActionsTest, AStagedApplicationThatOpensGetsItsShortcutAsBefore) {
    sim().launcher().installApplication(QStringLiteral("/System/Applications/Notes.app"));
    fire("createNote");
    // The shortcut is due at 2.5 + 0.3 = 2.8 seconds: nothing at 2.79, posted one hundredth later.
    wait(2.79);
    EXPECT_TRUE(sim().keyEvents().posted().empty());
    wait(0.01);
    EXPECT_EQ(sim().keyEvents().performedFunctions(),
              (std::vector<PerformedFunction>{{SystemFunction::newNote, press(45, Mask::command)}}));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(StagedAndKeyActionsTest, OpeningEntriesOpenTheirApplication) {
    const std::pair<const char*, const char*> cases[] = {
        {"screenSaver", "/System/Library/CoreServices/ScreenSaverEngine.app"},
        {"spotlightApps", "/System/Applications/Apps.app"},
        {"missionControl", "/System/Applications/Mission Control.app"},
        {"openScreenshot", "/System/Applications/Utilities/Screenshot.app"},
        {"openAirDrop", "/System/Library/CoreServices/Finder.app/Contents/Applications/AirDrop.app"},
    };
    // These entries only ask the launcher to open a path. The test installs none of the
    // applications, and still no notice may appear, unlike with the staged entries.
    for (auto [id, path] : cases) {
        fire(id);
        EXPECT_EQ(sim().launcher().openedApplications().back(), path) << id;
    }
    EXPECT_TRUE(toasts().empty()) << "a failed open is not reported";
}

TEST_F(StagedAndKeyActionsTest, MediaKeys) {
    using SD = sim::SimKeyEvents::SystemDefined;
    const std::tuple<const char*, qint64> cases[] = {{"previousTrack", 18}, {"nextTrack", 17}, {"toggleMedia", 16}};
    for (auto [id, type] : cases) {
        sim().keyEvents().clear();
        fire(id);
        // Each key is a pair of events that differ in their low bits, 0xA00 before 0xB00. The
        // shift binds tighter than the or, so type 16 gives 0x100A00 and then 0x100B00.
        EXPECT_EQ(sim().keyEvents().systemDefined(),
                  (std::vector<SD>{{8, type << 16 | 0xA00, -1, 0xA00}, {8, type << 16 | 0xB00, -1, 0xB00}}))
            << id;
    }
}

} // namespace
} // namespace tessavane
