/*
 * Checks the action that asks before it closes a window, from the wording of the question to the
 * keystroke that follows a yes. Each test puts an application in front, or none, performs the
 * action against the simulated platform and answers the alert. It then reads the recorded
 * activations and key functions. Time moves only through settle() and wait(), so the tests can
 * look between the steps.
 */
#include "WindowActionTest.h"

#include "core/actions/KeyPosting.h"

namespace tessavane {
namespace {

using platform::Alert;
using platform::SystemFunction;
using PerformedFunction = sim::SimKeyEvents::PerformedFunction;
using Activation = std::pair<QString, bool>;

class CloseConfirmationTest : public test::WindowActionTest {
protected:
    const platform::RunningApplication safari = application(201, "Safari", QStringLiteral("com.apple.Safari"));

    // The button order matters: cancelButton is an index into buttons, so 1 means Cancel and 0
    // would be Close Window.
    static Alert expectedAlert(const QString& message, const QString& informativeText) {
        Alert alert;
        alert.message = message;
        alert.informativeText = informativeText;
        alert.style = Alert::Style::warning;
        alert.buttons = {"Close Window", "Cancel"};
        alert.cancelButton = 1;
        return alert;
    }

    // One close-window function made of two key events, key 13 (W) down and up, both carrying the
    // command flag.
    static std::vector<PerformedFunction> commandW() {
        const auto command = actions::Mask::command;
        return {{SystemFunction::closeWindow, {{13, true, command}, {13, false, command}}}};
    }
};

TEST_F(CloseConfirmationTest, TheQuestionNamesTheFrontmostApplicationAndOpensOnALaterTurn) {
    auto unnamed = safari;
    unnamed.localizedName.clear();
    const struct {
        const char* name;
        std::optional<platform::RunningApplication> front;
        Alert expected;
    } cases[] = {
        {"named", safari,
         expectedAlert("Close window in Safari?", "Are you sure you want to close the active window in Safari?")},
        {"no name", unnamed,
         expectedAlert("Close active window?", "Are you sure you want to close the active window?")},
        {"nothing in front", std::nullopt,
         expectedAlert("Close active window?", "Are you sure you want to close the active window?")},
    };
    for (const auto& c : cases) {
        sim().runningApplications().bringToFront(c.front, false);
        // The count runs on across the cases, so each case compares against its own starting
        // value.
        const int activations = sim().runningApplications().thisApplicationActivations();
        CornerAction::find("closeWindowWithConfirmation")->perform(actions::ActionContext::shared(), std::nullopt);
        // Performing the action only queues the question; nothing may open before the main queue
        // has had a turn.
        EXPECT_EQ(sim().alerts().openCount(), 0) << c.name;
        // The application in front when the action fired is the one asked about.
        sim().runningApplications().bringToFront(std::nullopt, false);
        settle();
        ASSERT_EQ(sim().alerts().openCount(), 1) << c.name;
        EXPECT_EQ(sim().alerts().shown().back(), c.expected) << c.name;
        EXPECT_EQ(sim().runningApplications().thisApplicationActivations(), activations + 1) << c.name;
        // Answers with Cancel, so the alert is gone before the next case expects an open count of
        // 0.
        sim().alerts().answer(1);
    }
}

TEST_F(CloseConfirmationTest, ConfirmingBringsTheApplicationForwardThenClosesItsWindow) {
    run({safari});
    fire("closeWindowWithConfirmation", QStringLiteral("ignored input"));
    ASSERT_TRUE(sim().alerts().choose("Close Window"));
    settle();
    EXPECT_EQ(sim().runningApplications().activations(), (std::vector<Activation>{{"com.apple.Safari", true}}));
    // The activation is recorded but the keystroke is not yet: it follows within the next 0.1
    // seconds, which leaves the application time to come forward and receive it.
    EXPECT_TRUE(sim().keyEvents().performedFunctions().empty());
    wait(0.1);
    EXPECT_EQ(sim().keyEvents().performedFunctions(), commandW());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(CloseConfirmationTest, CancellingPostsNothing) {
    run({safari});
    // The first round answers with button 1, the second with no button at all.
    for (const std::optional<int> answer : {std::optional<int>(1), std::optional<int>()}) {
        fire("closeWindowWithConfirmation");
        // Escape answers with the Cancel button; an alert that goes away unanswered counts the same.
        ASSERT_EQ(sim().alerts().shown().back().cancelButton, 1);
        sim().alerts().answer(answer);
        // Ten times the 0.1 seconds after which a confirmed close has posted its keys, so a late
        // keystroke would show up here.
        wait(1);
    }
    EXPECT_TRUE(sim().runningApplications().activations().empty());
    EXPECT_TRUE(sim().keyEvents().performedFunctions().empty());
}

// With this application or nothing in front there is nobody to bring forward, so the delay falls
// away too: the keys are checked right after the choice, with no wait between.
TEST_F(CloseConfirmationTest, WithoutAnotherApplicationInFrontTheWindowIsClosedAtOnce) {
    const auto self = sim().runningApplications().thisApplication();
    for (const auto& front :
         {std::optional<platform::RunningApplication>(self), std::optional<platform::RunningApplication>()}) {
        // Drops the first round's keystroke, so the comparison below sees one close and not two.
        sim().keyEvents().clear();
        sim().runningApplications().bringToFront(front, false);
        fire("closeWindowWithConfirmation");
        ASSERT_TRUE(sim().alerts().choose("Close Window"));
        EXPECT_EQ(sim().keyEvents().performedFunctions(), commandW());
    }
    EXPECT_TRUE(sim().runningApplications().activations().empty());
}

TEST_F(CloseConfirmationTest, NothingIsClosedForAnApplicationThatQuitWhileTheQuestionWasOpen) {
    run({safari});
    fire("closeWindowWithConfirmation");
    // Ends the process between the question and the answer, so the action has to look at the
    // application again once it is confirmed.
    sim().runningApplications().markTerminated(safari.processIdentifier);
    ASSERT_TRUE(sim().alerts().choose("Close Window"));
    wait(1);
    EXPECT_TRUE(sim().runningApplications().activations().empty());
    EXPECT_TRUE(sim().keyEvents().performedFunctions().empty());
}

} // namespace
} // namespace tessavane
