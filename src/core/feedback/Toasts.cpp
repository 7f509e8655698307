/*
 * Turns a reported outcome into a toast in two steps: the text is settled on the calling thread,
 * then a posted task asks for the controller and shows the notice. The task owns copies of all it
 * needs, because the caller's arguments may be gone by its turn.
 */
#include "Toasts.h"

#include "ToastWindowController.h"

namespace tessavane {

void showFailureToast(const Toasts& toasts, const std::optional<QString>& message,
                      const std::optional<QString>& iconName) {
    QString text = message ? message->trimmed() : QString();
    if (text.isEmpty())
        text = QStringLiteral("Action Failed");
    // The function is copied, not its result: controller() runs inside the task, on the main
    // queue.
    toasts.mainQueue.post(
        [controller = toasts.controller, text, iconName] { showFailureToastNow(controller(), text, iconName); });
}

void showSuccessToast(const Toasts& toasts, const std::optional<QString>& message,
                      const std::optional<QString>& iconName) {
    if (!message)
        return;
    // Trimming comes before the test, so a message of spaces only posts nothing.
    const QString text = message->trimmed();
    if (text.isEmpty())
        return;
    toasts.mainQueue.post(
        [controller = toasts.controller, text, iconName] { showSuccessToastNow(controller(), text, iconName); });
}

void showFailureToastNow(ToastWindowController& controller, const QString& message,
                         const std::optional<QString>& iconName) {
    controller.show(message, iconName.value_or(QStringLiteral("x.circle.fill")));
}

void showSuccessToastNow(ToastWindowController& controller, const QString& message,
                         const std::optional<QString>& iconName) {
    controller.show(message, iconName.value_or(QStringLiteral("checkmark.circle.fill")));
}

} // namespace tessavane
