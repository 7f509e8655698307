#pragma once

#include "ActionContext.h"

#include <QString>

#include <functional>

namespace tessavane::actions {

using Step = std::function<void()>;

/// An application that a shortcut is staged for: the name the user knows it by, where it is installed and its
/// identifier among the running applications.
struct StagedApplication {
    QString name;
    QString path;
    QString bundleIdentifier;
};

/// The file manager of the Apple platform.
const StagedApplication& finder();

/// Opens the application (launching it or bringing it to the front); once the delay has passed, activates its first
/// running instance, and 0.3 s later runs the key step, whether or not the application came up in time. An
/// application that could not be opened and does not run (now, or when the delay is over) gets no key step, since
/// its keys would reach whichever window is in front: the failure notice says it is not available.
void openApplicationThenPress(const ActionContext& context, const StagedApplication& application, double delaySeconds,
                              Step keyStep);

/// Runs the step on a later turn of the main queue.
void runOnMain(const ActionContext& context, Step step);

} // namespace tessavane::actions
