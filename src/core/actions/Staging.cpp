#include "Staging.h"

#include "core/common/Registry.h"

namespace tessavane::actions {

namespace {
const QString kFinderPath = QStringLiteral("/System/Library/CoreServices/Finder.app");
const QString kFinderIdentifier = QStringLiteral("com.apple.finder");
constexpr double kActivationDelay = 0.3;
} // namespace

void openApplicationThen(const QString& applicationPath, double delaySeconds, Step step) {
    auto& platform = thePlatform();
    platform.workspace().openApplication(applicationPath);
    platform.mainQueue().postAfter(delaySeconds, 0, std::move(step));
}

void openFinderThen(Step step, double delaySeconds) {
    openApplicationThen(kFinderPath, delaySeconds, std::move(step));
}

void activateAppThenPress(const QString& bundleIdentifier, Step step) {
    auto& platform = thePlatform();
    const auto running = platform.workspace().runningApplications(bundleIdentifier);
    if (!running.empty())
        platform.workspace().activate(running.front(), true);
    platform.mainQueue().postAfter(kActivationDelay, 0, std::move(step));
}

void activateFinderThenPress(Step step) {
    activateAppThenPress(kFinderIdentifier, std::move(step));
}

void runOnMain(Step step) {
    thePlatform().mainQueue().post(std::move(step));
}

} // namespace tessavane::actions
