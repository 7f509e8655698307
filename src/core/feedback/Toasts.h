#pragma once

#include "platform/api/MainQueue.h"

#include <QString>

#include <optional>

namespace tessavane {

/// Reports a failure: the trimmed message, or "Action Failed" when nothing is left, with the given symbol or a cross.
/// Callable from any thread; the notice is always shown on a later turn of the given main queue, by the shared
/// `ToastWindowController` of that moment.
void showFailureToast(platform::MainQueue& mainQueue, const std::optional<QString>& message,
                      const std::optional<QString>& iconName = std::nullopt);

/// Reports a success with the trimmed message and the given symbol or a check mark; a blank message shows nothing.
/// Callable from any thread; the notice is always shown on a later turn of the main queue.
void showSuccessToast(platform::MainQueue& mainQueue, const std::optional<QString>& message,
                      const std::optional<QString>& iconName = std::nullopt);

/// The main-queue bodies of the two operations above.
void showFailureToastNow(const QString& message, const std::optional<QString>& iconName);
void showSuccessToastNow(const QString& message, const std::optional<QString>& iconName);

} // namespace tessavane
