/*
 * Tests WindowManager against simulated platform services. Closing, minimising, focusing and
 * showing the main window feed one visibility state, which together with the showInDock setting
 * decides the activation policy. The tests make the calls a window's delegate would make, then
 * read back the published tab, sheet and visibility, the log of policy changes and the calls
 * recorded by a fake window. Showing the window has an immediate and a deferred part, so those
 * tests run the main queue by hand in between.
 */
#include "core/app/WindowManager.h"
#include "support/FakeMainWindow.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using platform::ActivationPolicy;

class WindowManagerTest : public test::SimTest {
protected:
    WindowManager manager{sim().mainQueue(), sim().userDefaults(), sim().activationPolicySwitch(),
                          sim().runningApplications()};
    // Policies in the order they were switched to; an update that arrives at the policy already in
    // force adds no entry.
    const std::vector<ActivationPolicy>& changes() { return sim().activationPolicySwitch().changes(); }
};

TEST_F(WindowManagerTest, ThePolicyIsRegularWhileTheWindowShowsOrTheSettingSaysSo) {
    struct Case {
        bool showInDock;
        bool windowVisible;
        ActivationPolicy expected;
    };
    // The row order matters to the log check at the end. The policy is regular beforehand, the
    // first row moves it to accessory, the second back to regular, and the last two find it
    // regular already, so four updates leave two entries.
    const Case cases[]{{false, false, ActivationPolicy::accessory},
                       {false, true, ActivationPolicy::regular},
                       {true, false, ActivationPolicy::regular},
                       {true, true, ActivationPolicy::regular}};
    for (const Case& c : cases) {
        sim().userDefaults().set("showInDock", c.showInDock);
        manager.updateActivationPolicy(c.windowVisible);
        EXPECT_EQ(sim().activationPolicySwitch().policy(), c.expected) << c.showInDock << c.windowVisible;
    }
    // Set only on a change: regular, accessory, regular.
    EXPECT_EQ(changes(), (std::vector{ActivationPolicy::accessory, ActivationPolicy::regular}));
}

// Five updates leave three entries: no window gives accessory, a visible one regular, a hidden one
// accessory, and the last two updates change nothing. showInDock is not set here and has to read
// as false, or the policy would stay regular throughout.
TEST_F(WindowManagerTest, WithoutAnArgumentTheRememberedWindowDecidesAndNoWindowCountsAsHidden) {
    manager.updateActivationPolicy();
    EXPECT_EQ(changes(), std::vector{ActivationPolicy::accessory});
    auto window = std::make_shared<test::FakeMainWindow>();
    manager.setMainWindow(window);
    manager.updateActivationPolicy();
    EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::regular);
    window->visible = false;
    manager.updateActivationPolicy();
    manager.updateActivationPolicy();
    // This is the only strong reference, so the null below also shows that the manager does not
    // keep the window alive.
    window.reset(); // a window that is gone is forgotten
    EXPECT_EQ(manager.mainWindow(), nullptr);
    manager.updateActivationPolicy();
    EXPECT_EQ(changes(),
              (std::vector{ActivationPolicy::accessory, ActivationPolicy::regular, ActivationPolicy::accessory}));
}

// A close request is answered with false and the window is ordered out instead, so it can be shown
// again later; the tab returns to zones and the sheet is dropped. While terminating, the answer is
// true and tab, sheet, visibility and policy stay as they were.
TEST_F(WindowManagerTest, TheWindowsDelegateHidesOnCloseUnlessTerminating) {
    using Modal = WindowManager::ActiveModal;
    enum class Event {
        shouldClose,
        willClose,
        miniaturize,
        deminiaturize,
        becomeKey
    };
    struct Case {
        const char* name;
        Event event;
        bool showInDock;
        bool terminating;
        bool expectedAnswer; // windowShouldClose only
        SelectedTab expectedTab;
        bool expectedModal;
        bool expectedVisible;
        ActivationPolicy expectedPolicy;
        // Exact calls in order. Only a refused close yields "out"; on willClose the manager
        // updates its own state and leaves the window alone.
        QStringList expectedWindowCalls;
    };
    const Case cases[]{
        {"close, no dock icon",
         Event::shouldClose,
         false,
         false,
         false,
         SelectedTab::zones,
         false,
         false,
         ActivationPolicy::accessory,
         {"out"}},
        {"close, dock icon kept",
         Event::shouldClose,
         true,
         false,
         false,
         SelectedTab::zones,
         false,
         false,
         ActivationPolicy::regular,
         {"out"}},
        {"close while terminating",
         Event::shouldClose,
         false,
         true,
         true,
         SelectedTab::actions,
         true,
         true,
         ActivationPolicy::regular,
         {}},
        {"closed anyway",
         Event::willClose,
         false,
         false,
         false,
         SelectedTab::zones,
         false,
         false,
         ActivationPolicy::accessory,
         {}},
        {"closed while terminating",
         Event::willClose,
         false,
         true,
         false,
         SelectedTab::actions,
         true,
         true,
         ActivationPolicy::regular,
         {}},
        {"minimised",
         Event::miniaturize,
         false,
         false,
         false,
         SelectedTab::actions,
         true,
         true,
         ActivationPolicy::regular,
         {}},
    };
    for (const Case& c : cases) {
        // A new manager per case starts with its own tab, sheet and visibility, but the simulated
        // services are shared by the whole loop, so the setting and the policy are set again
        // below.
        WindowManager wm{sim().mainQueue(), sim().userDefaults(), sim().activationPolicySwitch(),
                         sim().runningApplications()};
        auto window = std::make_shared<test::FakeMainWindow>();
        wm.setMainWindow(window);
        sim().userDefaults().set("showInDock", c.showInDock);
        // Without this, "closed anyway" would leave accessory behind and "closed while
        // terminating", which must not touch the policy, would fail its check for regular.
        sim().activationPolicySwitch().setPolicy(ActivationPolicy::regular);
        // Both start away from their state after a close, so a reset and an untouched value can be
        // told apart.
        wm.selectedTab.set(SelectedTab::actions);
        wm.activeModal.set(Modal::about);
        wm.isTerminating = c.terminating;
        switch (c.event) {
        case Event::shouldClose:
            EXPECT_EQ(wm.windowShouldClose(), c.expectedAnswer) << c.name;
            break;
        case Event::willClose:
            wm.windowWillClose();
            break;
        case Event::miniaturize:
            // A minimised window still counts as shown: visibility stays true and the policy
            // regular, even with showInDock off.
            window->miniaturized = true;
            wm.windowDidMiniaturize();
            break;
        default:
            break;
        }
        EXPECT_EQ(wm.selectedTab.get(), c.expectedTab) << c.name;
        EXPECT_EQ(wm.activeModal.get().has_value(), c.expectedModal) << c.name;
        EXPECT_EQ(wm.isMainWindowVisible.get(), c.expectedVisible) << c.name;
        EXPECT_EQ(sim().activationPolicySwitch().policy(), c.expectedPolicy) << c.name;
        EXPECT_EQ(window->calls, c.expectedWindowCalls) << c.name;
    }
}

TEST_F(WindowManagerTest, RestoringOrFocusingAHiddenWindowCountsItAsShownAgain) {
    for (const bool restore : {true, false}) {
        WindowManager wm{sim().mainQueue(), sim().userDefaults(), sim().activationPolicySwitch(),
                         sim().runningApplications()};
        sim().userDefaults().set("showInDock", false);
        // No window is set in this test; the close still has to mark it hidden and bring the
        // policy to accessory.
        wm.windowShouldClose();
        ASSERT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::accessory);
        int visibleWrites = 0;
        auto watch = wm.isMainWindowVisible.subscribe([&](bool) { ++visibleWrites; }, {.skipCurrent = true});
        restore ? wm.windowDidDeminiaturize() : wm.windowDidBecomeKey();
        // The second call is the point of the count: a published property notifies even for an
        // equal value, so the manager has to compare before it writes.
        restore ? wm.windowDidDeminiaturize() : wm.windowDidBecomeKey();
        EXPECT_TRUE(wm.isMainWindowVisible.get());
        EXPECT_EQ(visibleWrites, 1) << "written only when it changes";
        EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::regular);
    }
}

TEST_F(WindowManagerTest, ShowMainWindowSwitchesAtOnceAndBringsTheWindowForwardOnTheNextTurn) {
    auto window = std::make_shared<test::FakeMainWindow>();
    manager.setMainWindow(window);
    sim().userDefaults().set("showInDock", false);
    manager.selectedTab.set(SelectedTab::corners);
    manager.windowShouldClose();
    // Drops the "out" recorded by the close, so that the list shows only what showMainWindow
    // causes.
    window->calls.clear();
    window->miniaturized = true;

    manager.showMainWindow();
    // The close above already replaced corners with zones, so zones is the current screen that a
    // call without a tab leaves alone.
    EXPECT_EQ(manager.selectedTab.get(), SelectedTab::zones) << "no tab keeps the current screen";
    EXPECT_TRUE(manager.isMainWindowVisible.get());
    EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::regular);
    EXPECT_TRUE(window->calls.isEmpty());
    const int activations = sim().runningApplications().thisApplicationActivations();
    // The deferred part restores the window from the Dock before bringing it to the front, and
    // activates the program once.
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(window->calls, (QStringList{"deminiaturize", "front"}));
    EXPECT_EQ(sim().runningApplications().thisApplicationActivations(), activations + 1);

    manager.showMainWindow(SelectedTab::settings);
    // Checked without running the queue, because the tab changes within the call itself.
    EXPECT_EQ(manager.selectedTab.get(), SelectedTab::settings) << "a tab switches even when already in front";
}

TEST_F(WindowManagerTest, WithoutAWindowTheOpenOperationRunsAndWithNeitherOnlyTheProgramIsActivated) {
    manager.showMainWindow(SelectedTab::actions);
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(sim().runningApplications().thisApplicationActivations(), 1);
    int opened = 0;
    // The counter is captured by reference and the manager outlives this test body, so the queue
    // has to be drained before the body ends.
    manager.openWindowAction = [&] { ++opened; };
    manager.showMainWindow();
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(opened, 1);
    // One activation came from each call, so the program is activated whether or not there was an
    // operation to run.
    EXPECT_EQ(sim().runningApplications().thisApplicationActivations(), 2);
}

TEST_F(WindowManagerTest, TabsParseByTheirExactTextAndSheetsHaveDistinctIdentities) {
    EXPECT_EQ(fromText<SelectedTab>("zones"), SelectedTab::zones);
    EXPECT_EQ(fromText<SelectedTab>("settings"), SelectedTab::settings);
    // Matching is case-sensitive, and text that fits no tab gives an empty optional, not a default
    // tab.
    EXPECT_EQ(fromText<SelectedTab>("Zones"), std::nullopt);
    EXPECT_EQ(fromText<SelectedTab>(""), std::nullopt);
    EXPECT_EQ(WindowManager::identity(WindowManager::ActiveModal::about), 1);
    EXPECT_EQ(WindowManager::identity(WindowManager::ActiveModal::help), 2);
}

} // namespace
} // namespace tessavane
