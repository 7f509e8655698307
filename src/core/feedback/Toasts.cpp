#include "Toasts.h"

#include "ToastWindowController.h"
#include "core/common/Registry.h"

namespace tessavane {

void showFailureToast(const std::optional<QString>& message, const std::optional<QString>& iconName) {
    QString text = message ? message->trimmed() : QString();
    if (text.isEmpty())
        text = QStringLiteral("Action Failed");
    thePlatform().mainQueue().post([text, iconName] { showFailureToastNow(text, iconName); });
}

void showSuccessToast(const std::optional<QString>& message, const std::optional<QString>& iconName) {
    if (!message)
        return;
    const QString text = message->trimmed();
    if (text.isEmpty())
        return;
    thePlatform().mainQueue().post([text, iconName] { showSuccessToastNow(text, iconName); });
}

void showFailureToastNow(const QString& message, const std::optional<QString>& iconName) {
    ToastWindowController::shared().show(message, iconName.value_or(QStringLiteral("x.circle.fill")));
}

void showSuccessToastNow(const QString& message, const std::optional<QString>& iconName) {
    ToastWindowController::shared().show(message, iconName.value_or(QStringLiteral("checkmark.circle.fill")));
}

} // namespace tessavane
