#pragma once

#include <QString>

#include <functional>

namespace tessavane::actions {

using Step = std::function<void()>;

/// Opens the application (launching it or bringing it to the front), then runs the step on the main queue once
/// the delay has passed, whether or not the application came up.
void openApplicationThen(const QString& applicationPath, double delaySeconds, Step step);
/// The same for the file manager of the Apple platform.
void openFinderThen(Step step, double delaySeconds);
/// Activates the first running application with the identifier, if any; runs the step 0.3 s later in every case.
void activateAppThenPress(const QString& bundleIdentifier, Step step);
void activateFinderThenPress(Step step);
/// Runs the step on a later turn of the main queue.
void runOnMain(Step step);

} // namespace tessavane::actions
