/*
 * Closes the Finder's windows in two stages, close buttons first and a script for what is left.
 * closeFinderWindows takes the candidates from finderWindowList, lets pressFinderCloseButtons
 * report which numbers it managed to press, and subtracts those. The titles of the remaining
 * windows become a script request that runOsascript starts; if that run fails, the same script is
 * run in-process.
 */
#include "FinderWindows.h"

#include <algorithm>

namespace tessavane::tools {

namespace {

constexpr double kFinderMinimumAlpha = 0.01;
constexpr double kFinderMinimumSide = 50;

} // namespace

std::optional<platform::RunningApplication> findFinder(platform::RunningApplications& runningApplications) {
    for (const platform::RunningApplication& application : runningApplications.allRunningApplications())
        if (application.bundleIdentifier == kFinderBundleIdentifier)
            return application;
    return std::nullopt;
}

std::vector<FinderWindow> finderWindowList(const FinderWindowServices& services) {
    const auto finder = findFinder(services.runningApplications);
    if (!finder)
        return {};
    std::vector<FinderWindow> result;
    for (const platform::WindowInfo& window :
         services.windows.windowList({.onScreenOnly = false, .excludeDesktopElements = true})) {
        // Matches by process number rather than owner name, and keeps only layer 0, where ordinary
        // windows lie.
        if (window.ownerPid != finder->processIdentifier || window.layer != 0)
            continue;
        if (window.alpha && *window.alpha < kFinderMinimumAlpha)
            continue;
        if (window.bounds.width() < kFinderMinimumSide || window.bounds.height() < kFinderMinimumSide)
            continue;
        result.push_back({window.number, window.title});
    }
    return result;
}

QSet<qint64> pressFinderCloseButtons(const FinderWindowServices& services, const QSet<qint64>& windowNumbers) {
    QSet<qint64> pressed;
    const auto finder = findFinder(services.runningApplications);
    if (!finder)
        return pressed;
    auto& accessibility = services.accessibilityWindows;
    const auto elements = accessibility.windows(finder->processIdentifier);
    // Elements can be matched to the requested windows only through their window numbers; when
    // these cannot be resolved, nothing is pressed and the caller falls back to the script.
    if (!elements || !accessibility.canResolveWindowNumbers())
        return pressed;
    for (const platform::WindowElement& element : *elements) {
        const auto number = accessibility.windowNumber(element);
        if (!number || *number == 0 || !windowNumbers.contains(*number))
            continue;
        // Only a successful press is recorded, so a window with no close button or a failed press
        // stays among those left for the script.
        if (accessibility.hasCloseButton(element) && accessibility.pressCloseButton(element))
            pressed.insert(*number);
    }
    return pressed;
}

platform::ToolRequest finderCloseRequest(const QStringList& titles) {
    if (titles.isEmpty())
        return {platform::ToolRequestName::closeFrontFinderWindow};
    return {.name = platform::ToolRequestName::closeFinderWindowsTitled, .texts = titles};
}

void runOsascript(platform::Processes& processes, const platform::ToolRequest& script, std::function<void(bool)> done) {
    // Standard error is read (and dropped), so a chatty failure can never fill a pipe and stall the run.
    processes.run(platform::namedToolRun(script, platform::ProcessRequest::Output::errorOnly),
                  [done = std::move(done)](const platform::ProcessResult& result) {
                      // A tool that never started counts as a failure too, whatever exit status
                      // the result carries.
                      done(result.launched && result.exitStatus == 0);
                  });
}

void closeFinderWindows(const FinderWindowServices& services) {
    const std::vector<FinderWindow> candidates = finderWindowList(services);
    QSet<qint64> targets;
    for (const FinderWindow& window : candidates)
        targets.insert(window.id);
    // Starts as the full set, so without accessibility rights, or when no press succeeds, every
    // window goes to the script.
    QSet<qint64> remaining = targets;
    if (services.accessibilityWindows.isTrusted() && !targets.isEmpty()) {
        const QSet<qint64> pressed = pressFinderCloseButtons(services, targets);
        if (!pressed.isEmpty())
            remaining = targets - pressed;
    }
    // Ends here only if there were windows and all were pressed. With no candidates the run goes
    // on, and the empty title list selects the front-window request.
    if (!targets.isEmpty() && remaining.isEmpty())
        return;
    QStringList titles;
    // Windows sharing a title contribute it once. Untitled ones add nothing, so if only those
    // remain the request is again the one for the front window.
    for (const FinderWindow& window : candidates)
        if (remaining.contains(window.id) && !window.title.isEmpty() && !titles.contains(window.title))
            titles.append(window.title);
    const platform::ToolRequest request = finderCloseRequest(titles);
    platform::RunningApplications& runningApplications = services.runningApplications;
    // The completion runs after this function has returned, so it owns a copy of the script text.
    // It holds `runningApplications` by reference, and that object must outlive the run.
    runOsascript(services.processes, request,
                 [&runningApplications, script = platform::toolRequestScript(request)](bool succeeded) {
                     if (!succeeded)
                         runningApplications.runAppleScriptInProcess(script);
                 });
}

} // namespace tessavane::tools
