/*
 * Runs a child process as a task on the platform's background queue, where the handler is called
 * too, so a handler must post main-thread work to the main queue itself.
 */
#include "BackgroundProcess.h"

#include "core/common/Registry.h"

namespace tessavane::actions {

void runProcessInBackground(platform::ProcessRequest request,
                            std::function<void(const platform::ProcessResult&)> handler) {
    auto& platform = thePlatform();
    platform.backgroundQueue().run([&platform, request = std::move(request), handler = std::move(handler)] {
        handler(platform.processes().run(request));
    });
}

} // namespace tessavane::actions
