#pragma once

#include "platform/api/MainQueue.h"

#include <QString>

#include <functional>
#include <optional>

namespace tessavane {

class ToastWindowController;

/// Where notices go: the main queue they are shown on, and the controller that shows them, asked for when a notice's
/// turn comes, so that a notice queued before a relaunch reaches the fresh controller.
struct Toasts {
    using Controller = std::function<ToastWindowController&()>;

    platform::MainQueue& mainQueue;
    Controller controller;

    /// The notices of the installed platform, shown by the shared controller.
    static Toasts shared();
};

/// Reports a failure: the trimmed message, or "Action Failed" when nothing is left, with the given symbol or a cross.
/// Callable from any thread; the notice is always shown on a later turn of the main queue, by the controller of that
/// moment.
void showFailureToast(const Toasts& toasts, const std::optional<QString>& message,
                      const std::optional<QString>& iconName = std::nullopt);

/// Reports a success with the trimmed message and the given symbol or a check mark; a blank message shows nothing.
/// Callable from any thread; the notice is always shown on a later turn of the main queue.
void showSuccessToast(const Toasts& toasts, const std::optional<QString>& message,
                      const std::optional<QString>& iconName = std::nullopt);

/// The main-queue bodies of the two operations above.
void showFailureToastNow(ToastWindowController& controller, const QString& message,
                         const std::optional<QString>& iconName);
void showSuccessToastNow(ToastWindowController& controller, const QString& message,
                         const std::optional<QString>& iconName);

} // namespace tessavane
