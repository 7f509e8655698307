/*
 * Opens an application and presses keys in it through two timed stages on the main queue. The
 * first waits for the caller's delay and then activates a running instance; the second waits for
 * `kActivationDelay` and runs the key step. Each stage first makes sure that the application was
 * opened or is running, so that the keys have a target.
 */
#include "Staging.h"

#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

constexpr double kActivationDelay = 0.3;

bool isRunning(const ActionContext& context, const StagedApplication& application) {
    return !context.runningApplications.runningApplications(application.bundleIdentifier).empty();
}

void reportNotAvailable(const ActionContext& context, const StagedApplication& application) {
    showFailureToast(context.toasts, application.name + QStringLiteral(" is not available"));
}

// Activates the first running instance, if any, then runs the key step 0.3 s later.
void activateThenPress(const ActionContext& context, const StagedApplication& application, bool opened, Step keyStep) {
    const auto running = context.runningApplications.runningApplications(application.bundleIdentifier);
    // Looked up afresh, as the application may have quit during the delay. If the launch was
    // accepted, the step goes ahead even with no instance listed yet.
    if (running.empty() && !opened) {
        reportNotAvailable(context, application);
        return;
    }
    if (!running.empty())
        context.runningApplications.activate(running.front(), true);
    context.mainQueue.postAfter(kActivationDelay, 0, std::move(keyStep));
}

} // namespace

const StagedApplication& finder() {
    static const StagedApplication application{QStringLiteral("Finder"),
                                               QStringLiteral("/System/Library/CoreServices/Finder.app"),
                                               QStringLiteral("com.apple.finder")};
    return application;
}

void openApplicationThenPress(const ActionContext& context, const StagedApplication& application, double delaySeconds,
                              Step keyStep) {
    const bool opened = context.launcher.openApplication(application.path);
    // A refused launch is no obstacle while an instance already runs.
    if (!opened && !isRunning(context, application)) {
        reportNotAvailable(context, application);
        return;
    }
    // The two waits add up: a delay of 0.5 s puts the keys at 0.8 s. The lambda owns copies of
    // what it needs, and is `mutable` so that the step can be moved on.
    context.mainQueue.postAfter(delaySeconds, 0,
                                [application, opened, keyStep = std::move(keyStep), context]() mutable {
                                    activateThenPress(context, application, opened, std::move(keyStep));
                                });
}

void runOnMain(const ActionContext& context, Step step) {
    context.mainQueue.post(std::move(step));
}

} // namespace tessavane::actions
