#include "Toasts.h"

#include "ToastWindowController.h"

namespace tessavane {

void showFailureToast(platform::MainQueue& mainQueue, const std::optional<QString>& message,
                      const std::optional<QString>& iconName) {
    QString text = message ? message->trimmed() : QString();
    if (text.isEmpty())
        text = QStringLiteral("Action Failed");
    mainQueue.post([text, iconName] { showFailureToastNow(text, iconName); });
}

void showSuccessToast(platform::MainQueue& mainQueue, const std::optional<QString>& message,
                      const std::optional<QString>& iconName) {
    if (!message)
        return;
    const QString text = message->trimmed();
    if (text.isEmpty())
        return;
    mainQueue.post([text, iconName] { showSuccessToastNow(text, iconName); });
}

void showFailureToastNow(const QString& message, const std::optional<QString>& iconName) {
    ToastWindowController::shared().show(message, iconName.value_or(QStringLiteral("x.circle.fill")));
}

void showSuccessToastNow(const QString& message, const std::optional<QString>& iconName) {
    ToastWindowController::shared().show(message, iconName.value_or(QStringLiteral("checkmark.circle.fill")));
}

} // namespace tessavane
