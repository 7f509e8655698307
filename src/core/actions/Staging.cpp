#include "Staging.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

constexpr double kActivationDelay = 0.3;

bool isRunning(const StagedApplication& application) {
    return !thePlatform().workspace().runningApplications(application.bundleIdentifier).empty();
}

void reportNotAvailable(const StagedApplication& application) {
    showFailureToast(application.name + QStringLiteral(" is not available"));
}

// Activates the first running instance, if any, then runs the key step 0.3 s later.
void activateThenPress(const StagedApplication& application, bool opened, Step keyStep) {
    auto& platform = thePlatform();
    const auto running = platform.workspace().runningApplications(application.bundleIdentifier);
    if (running.empty() && !opened) {
        reportNotAvailable(application);
        return;
    }
    if (!running.empty())
        platform.workspace().activate(running.front(), true);
    platform.mainQueue().postAfter(kActivationDelay, 0, std::move(keyStep));
}

} // namespace

const StagedApplication& finder() {
    static const StagedApplication application{QStringLiteral("Finder"),
                                               QStringLiteral("/System/Library/CoreServices/Finder.app"),
                                               QStringLiteral("com.apple.finder")};
    return application;
}

void openApplicationThenPress(const StagedApplication& application, double delaySeconds, Step keyStep) {
    auto& platform = thePlatform();
    const bool opened = platform.workspace().openApplication(application.path);
    if (!opened && !isRunning(application)) {
        reportNotAvailable(application);
        return;
    }
    platform.mainQueue().postAfter(delaySeconds, 0, [application, opened, keyStep = std::move(keyStep)]() mutable {
        activateThenPress(application, opened, std::move(keyStep));
    });
}

void runOnMain(Step step) {
    thePlatform().mainQueue().post(std::move(step));
}

} // namespace tessavane::actions
