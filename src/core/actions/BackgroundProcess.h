#pragma once

#include "platform/api/Processes.h"

#include <functional>

namespace tessavane::actions {

/// Runs a child process off the main thread, reading its output in full, and hands the result to the handler on
/// that background thread. Returns at once.
void runProcessInBackground(platform::ProcessRequest request,
                            std::function<void(const platform::ProcessResult&)> handler);

} // namespace tessavane::actions
