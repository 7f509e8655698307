/*
 * Posts the work to the platform's main queue and hands back the handle that cancels it.
 */
#include "MainActorTask.h"

#include "core/common/Registry.h"

namespace tessavane {

platform::TaskHandle startMainActorTask(std::function<void()> body, double delaySeconds, double toleranceSeconds) {
    return thePlatform().mainQueue().postAfter(delaySeconds, toleranceSeconds, std::move(body));
}

} // namespace tessavane
