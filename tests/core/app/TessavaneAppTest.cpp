/*
 * Launches the application object on a simulated platform and checks what it stores, registers and
 * shows at launch, from its menu bar and when another instance starts. Tests call
 * lifecycle().start() themselves, so they can first prepare the defaults, the login item or the
 * instance claim, and restart() stands for the end of one launch before the next. Work posted to
 * the main queue waits for settle(), so a check made before it sees what start() did directly.
 * Windows are followed through the shared WindowManager and a fake main window that records its
 * calls.
 */
#include "core/app/TessavaneApp.h"
#include "core/app/WindowManager.h"
#include "core/engine/TriggerEngine.h"
#include "core/feedback/FeedbackSurfaceFactory.h"
#include "core/settings/SettingsReader.h"
#include "support/FakeMainWindow.h"
#include "support/SimTest.h"

#include <memory>
#include <optional>

namespace tessavane {
namespace {

using platform::MenuEntry;
using platform::MenuModel;
using platform::PropertyValue;

class TessavaneAppTest : public test::SimTest {
protected:
    platform::UserDefaults& defaults() { return sim().userDefaults(); }
    // Dereferences without a check, so the tests here call it after lifecycle().start().
    TessavaneApp& app() { return *lifecycle().app(); }
    WindowManager& windows() { return WindowManager::shared(); }
    void settle() { sim().mainQueue().runUntilIdle(); }

    /// A main window remembered by the manager, then closed with its close button (hidden, not destroyed).
    std::shared_ptr<test::FakeMainWindow> hiddenWindow() {
        auto window = std::make_shared<test::FakeMainWindow>();
        windows().setMainWindow(window);
        // False is the expected answer: the manager refuses the close and hides the window itself.
        EXPECT_FALSE(windows().windowShouldClose());
        // Drops what the setup and the hiding recorded, so a later comparison with exactly "front"
        // covers the command under test and nothing else.
        window->calls.clear();
        return window;
    }

    /// The command of a menu (searched through its submenus) that carries the shortcut or title.
    static const MenuEntry* find(const MenuModel& menu, const QString& text) {
        // Searches depth first in menu order and returns the first match. Submenus and separators
        // don't match by their own title, because the kind must be command. The result points into
        // the menu passed in, which has to outlive it.
        for (const MenuEntry& entry : menu) {
            if (entry.kind == MenuEntry::Kind::command && (entry.shortcut == text || entry.title == text))
                return &entry;
            // Null from a submenu just moves the search on to the next sibling.
            if (const MenuEntry* inner = find(entry.entries, text))
                return inner;
        }
        return nullptr;
    }
    /// Chooses a command of the menu bar as the platform does: it runs on a later turn.
    void choose(const QString& text) {
        // Kept in a local because find() returns a pointer into it; searching a temporary would
        // leave the entry dangling on the next line.
        const MenuModel menuBar = app().menuBar();
        const MenuEntry* entry = find(menuBar, text);
        // A failed ASSERT returns from this helper alone. The calling test records the failure and
        // carries on.
        ASSERT_TRUE(entry) << text.toStdString();
        sim().mainQueue().post(entry->action);
        settle();
    }
};

// The values a first launch must store. One test expects them stored, another expects the same
// keys to be absent from storage. The single true entry catches a launch that writes false
// everywhere.
const std::pair<const char*, bool> kDefaults[]{{"showInDock", false},      {"autoUpdate", false},
                                               {"showMenuBarExtra", true}, {"showToastNotifications", false},
                                               {"showRecentText", false},  {"showRecentColors", false}};

TEST_F(TessavaneAppTest, TheFirstRunStoresTheSixDefaultsAsBooleansAndTurnsLaunchAtLoginOn) {
    // Comparing the sizes makes a default added to the program fail here until the table names it
    // too.
    EXPECT_EQ(TessavaneApp::defaultSettings().size(), std::size(kDefaults));
    lifecycle().start();
    EXPECT_EQ(defaults().value("hasConfiguredInitialSettingsDefaults"), PropertyValue(true));
    for (const auto& [key, value] : kDefaults) {
        // value() also answers with a registered default, so this check is the one that proves the
        // key was written.
        EXPECT_TRUE(defaults().hasStoredValue(key)) << key;
        EXPECT_EQ(defaults().value(key), PropertyValue(value)) << key; // a Boolean, not a number
    }
    // Keys outside the table are neither registered nor stored.
    EXPECT_FALSE(defaults().value("cornerTriggerSensitivity").has_value());
    // Lists the requests of the program that succeeded: switches made from outside and refused
    // requests leave no entry, as later tests show. One true therefore means it was turned on
    // once.
    EXPECT_EQ(sim().launchAtLogin().changes(), std::vector{true});
    EXPECT_TRUE(sim().launchAtLogin().isEnabled());
}

TEST_F(TessavaneAppTest, ALaterRunStoresNothingAndLeavesTheUsersChoicesAlone) {
    lifecycle().start();
    // Lets the later turns of the first launch finish, so that nothing they store is counted
    // against the second launch.
    settle();
    // One default is flipped and two are removed, so a repeated first-run step would have
    // something to write and the watch below would notice it.
    defaults().set("showInDock", true);
    defaults().remove("showMenuBarExtra");
    defaults().remove("showRecentText");
    sim().launchAtLogin().setEnabledFromOutside(false);

    restart();
    int changes = 0;
    // Set up after restart() and before start(), so it counts the writes of the second launch
    // alone.
    const auto watch = defaults().onChange([&changes] { ++changes; });
    lifecycle().start();
    settle();
    EXPECT_EQ(changes, 0) << "nothing stored";
    EXPECT_EQ(defaults().value("showInDock"), PropertyValue(true));
    EXPECT_FALSE(defaults().hasStoredValue("showMenuBarExtra"));
    const settings::SettingsReader reader(defaults());
    EXPECT_TRUE(reader.showMenuBarExtra()) << "the registered default";
    EXPECT_FALSE(reader.showRecentText());
    // The single entry comes from the first launch. The second one did not undo the user's
    // switching it off.
    EXPECT_EQ(sim().launchAtLogin().changes(), std::vector{true});
    EXPECT_FALSE(sim().launchAtLogin().isEnabled());
}

TEST_F(TessavaneAppTest, SettingsThatWereThereButCouldNotBeReadAreNoFirstRun) {
    // Starts from off, so a launch wrongly taken for the first would leave a true in changes().
    sim().launchAtLogin().setEnabledFromOutside(false);
    // Has to be set before start(), which decides there whether this is a first run.
    sim().userDefaults().setFoundUnreadableStorage(true);
    lifecycle().start();
    settle();
    EXPECT_TRUE(sim().launchAtLogin().changes().empty()) << "the user's choice stands";
    EXPECT_FALSE(sim().launchAtLogin().isEnabled());
    EXPECT_TRUE(tourWindows().windows().empty());
    // Both markers are stored, so the next start, with the unreadable file kept aside, does not replay it either.
    EXPECT_EQ(defaults().value("hasConfiguredInitialSettingsDefaults"), PropertyValue(true));
    EXPECT_EQ(defaults().value("hasShownTour"), PropertyValue(true));
    for (const auto& [key, value] : kDefaults)
        EXPECT_FALSE(defaults().hasStoredValue(key)) << key << ": the registered default is read";

    restart();
    // With storage readable again, the two stored markers are what is left to hold back the
    // first-run steps.
    sim().userDefaults().setFoundUnreadableStorage(false);
    lifecycle().start();
    settle();
    EXPECT_TRUE(sim().launchAtLogin().changes().empty());
    EXPECT_TRUE(tourWindows().windows().empty());
}

TEST_F(TessavaneAppTest, AFailedLoginRegistrationIsNotRetriedNextTime) {
    sim().launchAtLogin().failRequests(QStringLiteral("no autostart folder"));
    lifecycle().start();
    EXPECT_TRUE(
        sim().console().lines().contains(QStringLiteral("Failed to turn launch at login on: no autostart folder")));
    // Lifts the failure, so a retry in the second launch would succeed and appear in changes().
    // The empty list below thus proves that none was made.
    sim().launchAtLogin().failRequests(std::nullopt);
    restart();
    lifecycle().start();
    EXPECT_TRUE(sim().launchAtLogin().changes().empty());
    // The marker is stored although the registration failed, which is why the next launch does not
    // try again.
    EXPECT_TRUE(defaults().boolValue("hasConfiguredInitialSettingsDefaults"));
}

TEST_F(TessavaneAppTest, LaunchAtLoginThatStartsAnotherCopyIsMovedToTheRunningOne) {
    // Held across the restarts below: the simulated login item belongs to the platform and
    // outlives the launches.
    auto& login = sim().launchAtLogin();
    const QString running = login.program();
    const QString buildCopy = QStringLiteral("/home/u/src/tessavane/build/dev/src/tessavane");
    // Not the first run: the registration is the one an earlier copy made.
    defaults().set("hasConfiguredInitialSettingsDefaults", true);
    login.setEnabledFromOutside(true);
    login.setRegisteredProgramFromOutside(buildCopy);
    lifecycle().start();
    // The item was already on, so this one true is the request that moved the registration to the
    // running copy.
    EXPECT_EQ(login.changes(), std::vector{true});
    EXPECT_EQ(login.registeredProgram(), running);
    EXPECT_TRUE(sim().console().lines().contains(
        QStringLiteral("Launch at login now starts %1 instead of %2.").arg(running, buildCopy)))
        << sim().console().lines().join('\n').toStdString();

    // Once it starts this copy, or while it is off, it is left alone.
    restart();
    lifecycle().start();
    EXPECT_EQ(login.changes(), std::vector{true});
    restart();
    // Off and registered to the other copy at once: being off has to win, so the list of changes
    // must not grow.
    login.setEnabledFromOutside(false);
    login.setRegisteredProgramFromOutside(buildCopy);
    lifecycle().start();
    EXPECT_EQ(login.changes(), std::vector{true});
    EXPECT_FALSE(login.isEnabled());

    // A refused change keeps the old registration and says why.
    restart();
    // On again, and still registered to the build copy from the step before, so this launch
    // attempts the move and is refused.
    login.setEnabledFromOutside(true);
    login.failRequests(QStringLiteral("read-only folder"));
    lifecycle().start();
    EXPECT_EQ(login.registeredProgram(), buildCopy);
    EXPECT_TRUE(sim().console().lines().contains(
        QStringLiteral("Launch at login still starts %1; it could not be changed to %2: read-only folder")
            .arg(buildCopy, running)));
}

TEST_F(TessavaneAppTest, TheEngineStartsOnlyOnALaterTurn) {
    lifecycle().start();
    // Checked before the queue is drained; an engine made inside start() would already be here.
    EXPECT_EQ(lifecycle().triggerEngine(), nullptr);
    settle();
    ASSERT_NE(lifecycle().triggerEngine(), nullptr);
    EXPECT_TRUE(lifecycle().triggerEngine()->isStarted());
}

TEST_F(TessavaneAppTest, TheWindowFactoriesHandedToTheLifecycleAreProvidedAgainAfterARelaunch) {
    auto& registry = Registry::instance();
    // The first pass checks the lifecycle the fixture made, the second the one made by restart().
    // start() is not called, so the factories have to be registered when the lifecycle is made.
    // Addresses are compared to prove they are the very same objects.
    for (int launch = 0; launch < 2; ++launch) {
        EXPECT_EQ(&registry.service<FeedbackSurfaceFactory>(), &surfaces()) << launch;
        EXPECT_EQ(&registry.service<tools::SwitcherPanelFactory>(), &switcherPanels()) << launch;
        restart();
    }
}

TEST_F(TessavaneAppTest, ALifecycleWithoutATourWindowFactoryStopsAtOnce) {
    try {
        // The local name hides the fixture's lifecycle() inside this block; after it the name
        // means the fixture's again.
        AppLifecycle lifecycle(sim(), surfaces(), TourWindowControllerFactory(), switcherPanels());
        ADD_FAILURE() << "made without a tour window factory";
    } catch (const sim::SimFatalStop& stop) {
        // The simulation throws where the program would stop, so the test can read the message and
        // go on.
        EXPECT_EQ(stop.message(), QStringLiteral("AppLifecycle: no tour window factory"));
    }
    // The stop came before the lifecycle touched the registry: the fixture's program still starts.
    EXPECT_EQ(&Registry::instance().platform(), &sim());
    lifecycle().start();
    EXPECT_NE(lifecycle().app(), nullptr);
}

TEST_F(TessavaneAppTest, TheMenuBarHoldsTheProgramsCommands) {
    lifecycle().start();
    QStringList seen;
    for (const MenuEntry& menu : app().menuBar()) {
        ASSERT_EQ(menu.kind, MenuEntry::Kind::submenu);
        // Flattens the menus to "menu/title|shortcut|symbol", with "menu/-" for a separator, so
        // one comparison covers order, titles, shortcuts and icons. Quit has a shortcut but no
        // symbol and becomes "Tessavane/Quit|Ctrl+Q|".
        for (const MenuEntry& entry : menu.entries)
            seen
                << (entry.kind == MenuEntry::Kind::separator
                        ? QStringLiteral("%1/-").arg(menu.title)
                        : QStringLiteral("%1/%2|%3|%4").arg(menu.title, entry.title, entry.shortcut, entry.symbolName));
    }
    EXPECT_EQ(seen, (QStringList{"Tessavane/About Tessavane||", "Tessavane/-", "Tessavane/Preferences|Ctrl+,|gear",
                                 "Tessavane/Quit|Ctrl+Q|", "View/Zones|Ctrl+1|rectangle.leftthird.inset.filled",
                                 "View/Corners|Ctrl+2|square.grid.2x2", "View/Actions|Ctrl+3|bolt.circle",
                                 "Help/Tessavane Help||", "Help/-", "Help/Website||"}));
}

TEST_F(TessavaneAppTest, TheShortcutsBringTheHiddenWindowForwardOnTheirScreen) {
    // Neighbouring cases ask for different tabs, so a shortcut that left the tab alone would fail
    // from the second case on.
    const std::pair<const char*, SelectedTab> cases[]{{"Ctrl+1", SelectedTab::zones},
                                                      {"Ctrl+2", SelectedTab::corners},
                                                      {"Ctrl+3", SelectedTab::actions},
                                                      {"Ctrl+,", SelectedTab::settings}};
    lifecycle().start();
    settle();
    for (const auto& [shortcut, tab] : cases) {
        const auto window = hiddenWindow();
        // The precondition for the last check of the loop: the policy must start as accessory for
        // the change to regular to mean anything.
        ASSERT_EQ(sim().activationPolicySwitch().policy(), platform::ActivationPolicy::accessory);
        choose(shortcut);
        EXPECT_EQ(windows().selectedTab.get(), tab) << shortcut;
        EXPECT_EQ(window->calls, QStringList{"front"}) << shortcut;
        EXPECT_TRUE(window->isVisible()) << shortcut;
        EXPECT_TRUE(windows().isMainWindowVisible.get()) << shortcut;
        // With "showInDock" off the program shows in the task list while its window does.
        EXPECT_EQ(sim().activationPolicySwitch().policy(), platform::ActivationPolicy::regular) << shortcut;
    }
}

TEST_F(TessavaneAppTest, HelpReplacesTheAboutSheetOnTheCurrentScreen) {
    lifecycle().start();
    settle();
    auto window = std::make_shared<test::FakeMainWindow>();
    windows().setMainWindow(window);
    windows().selectedTab.set(SelectedTab::actions);
    windows().activeModal.set(WindowManager::ActiveModal::about);
    // Collects the changes of the modal and not just its final value. The single entry expected
    // below shows that help takes the place of about directly, with no empty state in between.
    std::vector<std::optional<WindowManager::ActiveModal>> modals;
    const auto watch = windows().activeModal.subscribe([&modals](const auto& modal) { modals.push_back(modal); },
                                                       {.skipCurrent = true});
    choose("Tessavane Help");
    EXPECT_EQ(modals, (std::vector<std::optional<WindowManager::ActiveModal>>{WindowManager::ActiveModal::help}));
    EXPECT_EQ(windows().selectedTab.get(), SelectedTab::actions);
    EXPECT_EQ(window->calls, QStringList{"front"});
}

TEST_F(TessavaneAppTest, AboutBringsTheWindowForwardWithTheAboutSheetInPlaceOfHelp) {
    lifecycle().start();
    settle();
    const auto window = hiddenWindow();
    // A tab other than Zones, so a command that also reset the tab would be noticed.
    windows().selectedTab.set(SelectedTab::corners);
    windows().activeModal.set(WindowManager::ActiveModal::help);
    choose("About Tessavane");
    EXPECT_EQ(windows().activeModal.get(), WindowManager::ActiveModal::about);
    EXPECT_EQ(windows().selectedTab.get(), SelectedTab::corners);
    EXPECT_EQ(window->calls, QStringList{"front"});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TessavaneAppTest, TheWebsiteOpensOnlyAValidHttpsAddress) {
    const std::pair<const char*, bool> cases[]{{"https://tessavane.example/", true},
                                               {"http://tessavane.example/", false},
                                               {"https://", false},
                                               {"", false},
                                               {"file:///etc/passwd", false}};
    lifecycle().start();
    for (const auto& [address, opens] : cases) {
        // The address changes while the program runs, so the command has to look it up no earlier
        // than the menu built for this choice.
        platform::BundleInfo info = sim().bundleInfo();
        info.website = QUrl(QString::fromUtf8(address));
        sim().setBundleInfo(info);
        // Opened addresses add up over the cases, so growth is compared: the first case goes from
        // 0 to 1 and the other four stay at 1.
        const size_t before = sim().launcher().openedUrls().size();
        choose("Website");
        ASSERT_EQ(sim().launcher().openedUrls().size(), before + (opens ? 1 : 0)) << address;
        if (opens) {
            EXPECT_EQ(sim().launcher().openedUrls().back(), QUrl(QString::fromUtf8(address)));
        }
    }
}

TEST_F(TessavaneAppTest, QuitMarksTheProgramAsTerminatingBeforeItEnds) {
    // Stays empty if the program does not end, which the final comparison tells apart from ending
    // with the flag still false.
    std::optional<bool> terminatingWhenEnded;
    // The flag is read inside the end callback, since a look afterwards could not show which came
    // first.
    lifecycle().start([&] { terminatingWhenEnded = WindowManager::shared().isTerminating; });
    choose("Quit");
    EXPECT_EQ(terminatingWhenEnded, true);
}

TEST_F(TessavaneAppTest, ALaterStartShowsTheWindowOnZonesUnlessItIsShowing) {
    // Claims the instance as the running program, so that the later starts have one to reach.
    ASSERT_EQ(sim().singleInstance().claim(), platform::SingleInstance::Claim::running);
    lifecycle().start();
    settle();
    // Showing: it comes forward on its own screen.
    auto window = std::make_shared<test::FakeMainWindow>();
    windows().setMainWindow(window);
    windows().selectedTab.set(SelectedTab::corners);
    ASSERT_TRUE(sim().singleInstance().startAnotherInstance());
    settle();
    EXPECT_EQ(windows().selectedTab.get(), SelectedTab::corners);
    EXPECT_EQ(window->calls, QStringList{"front"});
    // Hidden: it shows again on Zones.
    window = hiddenWindow();
    // Moves away from Zones, so that arriving there is a visible change.
    windows().selectedTab.set(SelectedTab::actions);
    ASSERT_TRUE(sim().singleInstance().startAnotherInstance());
    settle();
    EXPECT_EQ(windows().selectedTab.get(), SelectedTab::zones);
    EXPECT_EQ(window->calls, QStringList{"front"});
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace tessavane
