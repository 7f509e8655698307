#pragma once

#include "platform/api/TaskHandle.h"

#include <functional>

namespace tessavane {

/// Starts a cancellable unit of work on the main thread, on a later turn of the main queue. With a delay it first
/// sleeps that long on the continuous clock, within the tolerance; a task cancelled before it runs never runs.
platform::TaskHandle startMainActorTask(std::function<void()> body, double delaySeconds = 0,
                                        double toleranceSeconds = 0);

} // namespace tessavane
