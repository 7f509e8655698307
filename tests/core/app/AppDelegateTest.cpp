/*
 * Checks what the program does at launch, around the tour and the permission alert, and on its way
 * out. The simulated queue has its own clock: settle() runs what is due now, and advance() moves
 * time forward to reach delayed work. A first launch shows the tour, whose end stores a flag and
 * starts the permission check, while later launches check after a second. Leaving the program
 * stops the keep-awake child before the loop ends. Several tests loop over variants and call
 * restart() first, but alerts, opened addresses and stored settings can outlast it, so they
 * compare with earlier counts.
 */
#include "core/app/AppDelegate.h"
#include "core/actions/KeepAwake.h"
#include "core/app/TessavaneApp.h"
#include "core/app/WindowManager.h"
#include "support/SimTest.h"

#include <QUrl>

#include <set>

namespace tessavane {
namespace {

using platform::ActivationPolicy;
using platform::PropertyValue;

constexpr const char* kSettingsAddress =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

class AppDelegateTest : public test::SimTest {
protected:
    platform::UserDefaults& defaults() { return sim().userDefaults(); }
    TessavaneApp& app() { return *lifecycle().app(); }
    // Work with a delay stays pending here, which is what lets the tests look at the moment just
    // before an alert.
    void settle() { sim().mainQueue().runUntilIdle(); }
    void advance(double seconds) { sim().mainQueue().advance(seconds); }
    const std::vector<platform::Alert>& alerts() { return sim().alerts().shown(); }

    /// Starts the program and lets launching finish; without the Accessibility permission unless `trusted`.
    void launch(bool trusted = false) {
        // The permission has to be set before the start, since launching schedules the check that
        // reads it.
        sim().eventMonitors().setTrusted(trusted);
        lifecycle().start([this] {
            ++m_terminations;
            // Sampled at the moment the loop ends, because afterwards it could not be told whether
            // the child was stopped before or after. Having no child at all also counts as ended.
            m_childEndedBeforeTheLoop = !keepAwakeChild().running || !*keepAwakeChild().running;
        });
        settle();
    }
    void launchAfterTheTour(bool trusted = false) {
        defaults().set("hasShownTour", true);
        launch(trusted);
    }

    /// A child in the keep-awake slot, as the keep-awake action leaves it.
    void startKeepAwakeChild() {
        // The simulated program must be known before the start, or there is nothing to launch.
        sim().processes().script("/bin/sleep", 0);
        platform::ProcessRequest request;
        request.program = QStringLiteral("/bin/sleep");
        request.arguments = {QStringLiteral("60")};
        auto started = sim().processes().start(request);
        ASSERT_TRUE(started.ok());
        // The shared slot takes over the process object, so from here on the program is
        // responsible for stopping it.
        actions::KeepAwake::shared().caffeinateProcess = std::move(started).value();
    }
    /// The newest child started; none before any.
    sim::SimProcesses::Started keepAwakeChild() {
        // The list also holds children that have ended, so a caller that needs the current child
        // must ask after starting it.
        const auto started = sim().processes().started();
        return started.empty() ? sim::SimProcesses::Started{} : started.back();
    }

    // Every route is followed by settle(), because a menu entry does its work on a later turn of
    // the queue. Reading the state straight after choosing would be too early.
    void takeWayOut(const QString& way) {
        if (way == "tray") {
            ASSERT_TRUE(sim().trayIcon().choose({"Quit"}));
        } else if (way == "menu bar") {
            // Entries are found by title in all menus and posted like a real choice, not called
            // directly from the test.
            for (const auto& menu : app().menuBar())
                for (const auto& entry : menu.entries)
                    if (entry.title == "Quit")
                        sim().mainQueue().post(entry.action);
        } else {
            app().terminate();
        }
        settle();
    }

    // Counts across restarts, so a test that goes through several launches has to set it back
    // itself.
    int m_terminations = 0;
    bool m_childEndedBeforeTheLoop = false;
};

TEST_F(AppDelegateTest, AFirstLaunchShowsTheTourAsARegularApplicationAndChecksNothing) {
    // Starting as an accessory makes the change to a regular application visible.
    sim().activationPolicySwitch().setPolicy(ActivationPolicy::accessory);
    sim().eventMonitors().setTrusted(false);
    lifecycle().start();
    EXPECT_TRUE(tourWindows().windows().empty()) << "launching finishes on a later turn";
    settle();

    EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::regular);
    EXPECT_EQ(sim().runningApplications().thisApplicationActivations(), 1);
    ASSERT_EQ(tourWindows().windows().size(), 1u);
    const TourWindowController::Request* request = tourWindows().request();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->width, 800.0);
    EXPECT_EQ(request->continueButtonTitle, "Continue");
    EXPECT_EQ(request->finishButtonTitle, "Get Started");
    // No table or bundle is named for the button titles, so they are used as given. The same is
    // checked for the pages below.
    EXPECT_FALSE(request->buttonTableName || request->buttonBundle);
    // The order within an entry is image name, title and description, and the order of the entries
    // is that of the pages.
    const std::vector<std::array<const char*, 3>> expected{
        {"tour-welcome", "Welcome to Tessavane", "Supercharge your Screen's Corners"},
        {"tour-zones", "More Ways to Trigger", "Go beyond the corners with 4 additional zones at each display edge."},
        {"tour-actions", "Powerful Actions", "Trigger over 70 different actions to enable powerful workflows."},
        {"tour-accessibility", "No Accessibility Permission Needed",
         "On X11, Tessavane needs no accessibility permission to perform system actions: the X server's XInput and "
         "XTest extensions are enough."},
        {"tour-default", "Disable Default Hot Corners",
         "Disable your desktop's own hot corners (GNOME: Settings \u203a Multitasking \u203a Hot Corner) to prevent "
         "conflicts with Tessavane."},
    };
    ASSERT_EQ(request->pages.size(), expected.size());
    // Equal ids collapse in a set, so its size matches the number of pages when they all differ.
    std::set<QUuid> ids;
    for (size_t i = 0; i < expected.size(); ++i) {
        const TourPage& page = request->pages[i];
        EXPECT_EQ(page.imageName, expected[i][0]) << i;
        EXPECT_EQ(page.title, expected[i][1]) << i;
        EXPECT_EQ(page.description, expected[i][2]) << i;
        EXPECT_FALSE(page.imageBundle || page.tableName || page.stringsBundle) << i;
        ids.insert(page.id);
    }
    EXPECT_EQ(ids.size(), expected.size()) << "each page has an id of its own";

    // Thirty seconds is far beyond the one second after which a launch without a tour would alert,
    // so a check that was merely late would still be caught.
    advance(30);
    EXPECT_TRUE(alerts().empty()) << "the check follows the tour";
    EXPECT_FALSE(defaults().hasStoredValue("hasShownTour"));
}

TEST_F(AppDelegateTest, EndingTheTourRemembersItAppliesThePolicyRuleAndAlertsATenthOfASecondLater) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "closed");
        restart();
        // The flag stored by the first pass would keep the tour from showing in the second.
        defaults().remove("hasShownTour");
        launch();
        ASSERT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::regular);
        const int activations = sim().runningApplications().thisApplicationActivations();
        // Alerts of the earlier pass are still in the list, so the new one is recognised by the
        // count going up by one.
        const size_t shown = alerts().size();
        if (finished)
            tourWindows().finish();
        else
            tourWindows().closeButton();

        EXPECT_EQ(tourWindows().windows().back()->closeCount, 1);
        EXPECT_EQ(defaults().value("hasShownTour"), PropertyValue(true));
        // No window shows and "showInDock" is off: the program leaves the running applications.
        EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::accessory);
        // The two steps add up to 0.11 seconds and bracket the delay of a tenth: nothing at 0.09,
        // one alert just after.
        advance(0.09);
        EXPECT_EQ(alerts().size(), shown);
        advance(0.02);
        ASSERT_EQ(alerts().size(), shown + 1);
        EXPECT_EQ(sim().runningApplications().thisApplicationActivations(), activations + 1)
            << "the program comes forward";
        // The alert is answered so that the next pass does not begin with one still open.
        sim().alerts().choose(QStringLiteral("Cancel"));
    }
}

TEST_F(AppDelegateTest, TheTourKeepsTheProgramInTheDockWhenTheSettingAsksForIt) {
    launch();
    // Set while the tour is showing, so the policy rule has to read the setting when the tour ends
    // and not keep a value from launch.
    defaults().set("showInDock", true);
    tourWindows().finish();
    EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::regular);
}

TEST_F(AppDelegateTest, ALaterLaunchWithoutThePermissionAlertsOnceAfterASecond) {
    // Starting as a regular application shows that the launch itself changes the policy to
    // accessory.
    sim().activationPolicySwitch().setPolicy(ActivationPolicy::regular);
    launchAfterTheTour();
    EXPECT_TRUE(tourWindows().windows().empty());
    EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::accessory) << "the rule, at launch";
    // The delay is bracketed again, with nothing at 0.99 seconds and the alert by 1.01.
    advance(0.99);
    EXPECT_TRUE(alerts().empty());
    advance(0.02);
    ASSERT_EQ(alerts().size(), 1u);
    const platform::Alert& alert = alerts().front();
    EXPECT_EQ(alert.message, "X11 Input Extensions Required");
    EXPECT_EQ(alert.informativeText,
              "Tessavane needs the X server's XInput 2.2 and XTest extensions to watch the pointer "
              "and perform system actions, and this X server does not offer them.");
    EXPECT_EQ(alert.buttons, (QStringList{"Open Settings", "Cancel"}));
    // The index counts from zero in the button list, so reordering the buttons means changing this
    // number as well.
    EXPECT_EQ(alert.cancelButton, 1) << "Escape presses Cancel";
    sim().alerts().choose(QStringLiteral("Cancel"));
    advance(60);
    EXPECT_EQ(alerts().size(), 1u) << "asked once per launch";
}

TEST_F(AppDelegateTest, NoAlertWhenThePermissionIsThereOrComesDuringTheWait) {
    launchAfterTheTour(/*trusted=*/true);
    advance(5);
    EXPECT_TRUE(alerts().empty());

    restart();
    launchAfterTheTour();
    advance(0.5);
    // Half of the wait is over when the permission arrives. The check therefore has to look at the
    // end of the second, not when it is scheduled.
    sim().eventMonitors().setTrusted(true);
    advance(5);
    EXPECT_TRUE(alerts().empty());
}

// Finishing, the close button and a direct call to the delegate all come before the queue runs
// again, so the later ones meet a tour that has ended but whose window still exists.
TEST_F(AppDelegateTest, TheTourEndsOnceHoweverOftenItIsEnded) {
    launch();
    tourWindows().finish();
    EXPECT_FALSE(tourWindows().windows().back()->destroyed) << "its callback may still be running";
    tourWindows().closeButton();
    app().appDelegate().tourDidEnd();
    // Destruction is put off to a later turn, because the window may be what is calling. This turn
    // carries it out.
    settle();
    EXPECT_TRUE(tourWindows().windows().back()->destroyed);
    advance(5);
    EXPECT_EQ(tourWindows().windows().back()->closeCount, 1);
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(AppDelegateTest, OpenSettingsOpensTheAccessibilityPaneAndCancelOpensNothing) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "Open Settings" : "Cancel");
        restart();
        launchAfterTheTour();
        // Just past the one-second wait, so the alert is open and its button can be pressed.
        advance(1.1);
        const size_t opened = sim().launcher().openedUrls().size();
        ASSERT_TRUE(sim().alerts().choose(open ? QStringLiteral("Open Settings") : QStringLiteral("Cancel")));
        const auto& urls = sim().launcher().openedUrls();
        if (open) {
            ASSERT_EQ(urls.size(), opened + 1);
            EXPECT_EQ(urls.back().toString(), kSettingsAddress);
        } else {
            // Without a change in the count, an address left from the pass before cannot be
            // mistaken for a new one.
            EXPECT_EQ(urls.size(), opened);
        }
    }
}

// Quitting is not an end of the tour: the flag stays unset, and the next launch treats itself as a
// first one.
TEST_F(AppDelegateTest, QuittingDuringTheTourLeavesItToShowNextTime) {
    launch();
    app().quit();
    EXPECT_EQ(m_terminations, 1);
    EXPECT_FALSE(defaults().hasStoredValue("hasShownTour"));

    restart();
    launch();
    // The list keeps the window from before the restart, so two means that one new tour opened.
    EXPECT_EQ(tourWindows().windows().size(), 2u);
    EXPECT_TRUE(tourWindows().request());
}

TEST_F(AppDelegateTest, TerminatingStopsARunningKeepAwakeChildAndLeavesOneThatEnded) {
    for (const bool endedBefore : {false, true}) {
        SCOPED_TRACE(endedBefore ? "ended before" : "running");
        restart();
        launchAfterTheTour(/*trusted=*/true);
        startKeepAwakeChild();
        if (endedBefore)
            sim().processes().endAll(QStringLiteral("/bin/sleep"));
        // There is no settle() after this call, so the clean-up has to be complete by the time it
        // returns.
        app().terminate();
        // A child that has already ended must not be told to terminate. Both comparisons flip with
        // the variant: a running child is terminated and its slot emptied, an ended one is
        // neither.
        EXPECT_EQ(*keepAwakeChild().terminated, !endedBefore);
        EXPECT_EQ(actions::KeepAwake::shared().caffeinateProcess == nullptr, !endedBefore)
            << "a running child is forgotten; one that ended is left in the slot";
    }
}

TEST_F(AppDelegateTest, EveryWayOutAsksTheDelegateAndCleansUpOnceBeforeTheLoopEnds) {
    // The tray's Quit, the menu bar's Quit, and what the termination signals and the session's end call.
    const char* const waysOut[]{"tray", "menu bar", "terminate"};
    for (const char* wayOut : waysOut) {
        SCOPED_TRACE(wayOut);
        restart();
        // The fixture lives through all three routes, so the count of the previous one has to go.
        m_terminations = 0;
        // With the permission present no alert opens, so nothing but the way out itself is at
        // work.
        launchAfterTheTour(/*trusted=*/true);
        startKeepAwakeChild();
        takeWayOut(wayOut);
        EXPECT_EQ(m_terminations, 1);
        // The flag lets windows tell a closing program from a window closed by the user, and it
        // must be set whichever route was taken.
        EXPECT_TRUE(WindowManager::shared().isTerminating);
        EXPECT_TRUE(m_childEndedBeforeTheLoop) << "will-terminate ran before the loop ended";

        // Any further request, however it comes, does nothing: a child started now is not stopped.
        startKeepAwakeChild();
        takeWayOut(wayOut);
        app().terminate();
        EXPECT_EQ(m_terminations, 1);
        // The newest child is the one started after termination. Had the clean-up run a second
        // time, it would have found this child in the slot and stopped it.
        EXPECT_TRUE(*keepAwakeChild().running);
    }
}

} // namespace
} // namespace tessavane
