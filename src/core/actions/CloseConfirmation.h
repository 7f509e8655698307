#pragma once

#include "ActionContext.h"
#include "platform/api/RunningApplication.h"

#include <QString>

#include <optional>

namespace tessavane::actions {

/// Notes the frontmost application now and asks, on a later turn of the main queue, whether to close its active
/// window (`confirmCloseWindow`).
void requestCloseConfirmation(const ActionContext& context);

/// Puts the question before the user, naming the application when its name is known. On "Close Window" the
/// application is brought forward with all its windows and Command+W follows 0.1 s later; when no application was
/// noted, or it is this program, Command+W is posted at once. An application that quit while the question was open
/// gets nothing: its window is gone, and the keys would close whatever window is in front now.
void confirmCloseWindow(const ActionContext& context, const std::optional<QString>& applicationName,
                        const std::optional<platform::RunningApplication>& application);

} // namespace tessavane::actions
