/*
 * Asks before closing the active window and posts the close key press once the user agrees. The
 * frontmost application is noted first, then a task on the main queue brings this program forward
 * and shows the alert. On agreement the noted application is activated again, and the key press
 * follows after a short delay.
 */
#include "CloseConfirmation.h"

#include "KeyPosting.h"
#include "Performs.h"

namespace tessavane::actions {

namespace {

constexpr double kCloseConfirmationKeyDelay = 0.1;

platform::Alert closeConfirmationAlert(const std::optional<QString>& applicationName) {
    platform::Alert alert;
    alert.style = platform::Alert::Style::warning;
    if (applicationName && !applicationName->isEmpty()) {
        alert.message = QStringLiteral("Close window in %1?").arg(*applicationName);
        alert.informativeText =
            QStringLiteral("Are you sure you want to close the active window in %1?").arg(*applicationName);
    } else {
        alert.message = QStringLiteral("Close active window?");
        alert.informativeText = QStringLiteral("Are you sure you want to close the active window?");
    }
    alert.buttons = {QStringLiteral("Close Window"), QStringLiteral("Cancel")};
    // An index into the buttons: 1 is Cancel, and 0, Close Window, is the answer
    // confirmCloseWindow acts on.
    alert.cancelButton = 1;
    return alert;
}

void closeConfirmationPostClose(const ActionContext& context) {
    postKeyPress(context, SystemFunction::closeWindow, Key::w, Mask::command);
}

} // namespace

void requestCloseConfirmation(const ActionContext& context) {
    // Read before the task is posted, because confirmCloseWindow activates this program and the
    // application in front would then be this one.
    const auto application = context.runningApplications.frontmostApplication();
    std::optional<QString> name;
    if (application && !application->localizedName.isEmpty())
        name = application->localizedName;
    context.mainQueue.post([context, name, application] { confirmCloseWindow(context, name, application); });
}

void confirmCloseWindow(const ActionContext& context, const std::optional<QString>& applicationName,
                        const std::optional<platform::RunningApplication>& application) {
    context.runningApplications.activateThisApplication();
    context.alerts.show(closeConfirmationAlert(applicationName), [context, application](std::optional<int> answer) {
        // Cancel gives 1 and a dismissed alert gives no value; both differ from 0 and close
        // nothing.
        if (answer != 0)
            return;
        auto& runningApplications = context.runningApplications;
        // With no application noted, or with this program itself, there is nothing to switch back
        // to, so the key press goes out at once.
        if (!application || application->processIdentifier == runningApplications.thisApplication().processIdentifier) {
            closeConfirmationPostClose(context);
            return;
        }
        // The application may have quit while the alert was open; the key press would then reach
        // some other window.
        if (runningApplications.hasTerminated(*application))
            return;
        runningApplications.activate(*application, true);
        // The wait gives the activation time to take effect before the key press is posted.
        context.mainQueue.postAfter(kCloseConfirmationKeyDelay, 0, [context] { closeConfirmationPostClose(context); });
    });
}

void closeWindowWithConfirmation(const ActionContext& context, const ActionInput&) {
    requestCloseConfirmation(context);
}

} // namespace tessavane::actions
