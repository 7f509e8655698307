/*
 * Keeps the list of running applications and the frontmost one as plain state that the test sets,
 * and records what the program asks for. Requests such as activating, hiding or terminating change
 * neither the list nor the frontmost application; the test makes those changes itself through
 * quitApplication and bringToFront, which update the state first and then notify observers.
 * Termination requests and refusals are guarded by a mutex of their own.
 */
#include "SimRunningApplications.h"

#include <algorithm>

namespace tessavane::sim {

platform::Subscription SimRunningApplications::onApplicationDidBecomeActive(std::function<void()> observer) {
    return m_activeObservers.add(std::move(observer));
}

// Tells only the observers of this program becoming active; the frontmost application stays as it
// was.
void SimRunningApplications::activateApplication() {
    m_activeObservers.notify();
}

platform::Subscription SimRunningApplications::onApplicationActivated(
    std::function<void(const std::optional<platform::RunningApplication>&)> observer) {
    return m_activationObservers.add(std::move(observer));
}

void SimRunningApplications::bringToFront(const std::optional<platform::RunningApplication>& application,
                                          bool announce) {
    // Set before notifying, so an observer that asks for the frontmost application already gets
    // the new one.
    m_frontmost = application;
    if (announce)
        m_activationObservers.notify(application);
}

platform::Subscription
SimRunningApplications::onApplicationTerminated(std::function<void(const platform::RunningApplication&)> observer) {
    return m_terminationObservers.add(std::move(observer));
}

namespace {

class SimApplicationIcon final : public platform::ApplicationIcon {
public:
    explicit SimApplicationIcon(int pixels) : m_pixels(pixels) {}
    int pixelSize() const override { return m_pixels; }

private:
    int m_pixels;
};

} // namespace

platform::ApplicationIconRef SimRunningApplications::applicationIcon(const platform::RunningApplication& application,
                                                                     int pixelSize) {
    // Recorded before the checks below, so requests that yield no icon are listed too. An
    // application with process id 512 and no bundle identifier is listed as "512".
    m_iconsDrawn.emplace_back(application.bundleIdentifier.value_or(QString::number(application.processIdentifier)),
                              pixelSize);
    if (m_undrawableIcons.contains(application.processIdentifier) || pixelSize <= 0)
        return nullptr;
    return std::make_shared<SimApplicationIcon>(pixelSize);
}

// An id that is not in the running list is ignored: it is not marked as terminated and no observer
// is called.
void SimRunningApplications::quitApplication(qint64 pid) {
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [pid](const auto& application) { return application.processIdentifier == pid; });
    if (it == m_running.end())
        return;
    // Copied before the erase, which invalidates the iterator; observers then receive the copy
    // with its terminated flag set.
    platform::RunningApplication application = *it;
    m_running.erase(it);
    // The id stays in this set for good, so listing an application with the same id again still
    // leaves it reported as terminated.
    m_terminated.insert(pid);
    application.terminated = true;
    m_terminationObservers.notify(application);
}

std::vector<platform::RunningApplication>
SimRunningApplications::runningApplications(const QString& bundleIdentifier) const {
    std::vector<platform::RunningApplication> result;
    // An application without a bundle identifier matches no text, not even an empty one.
    for (const auto& application : m_running)
        if (application.bundleIdentifier == bundleIdentifier)
            result.push_back(application);
    return result;
}

// Reports success for any application, even one that is not listed or has quit.
bool SimRunningApplications::activate(const platform::RunningApplication& application, bool allWindows) {
    m_activations.emplace_back(application.bundleIdentifier.value_or(application.localizedName), allWindows);
    m_activatedApplications.push_back(application);
    return true;
}

// Without a window the call is still counted, but no observer is told and the result is false.
bool SimRunningApplications::activateThisApplication() {
    ++m_thisApplicationActivations;
    if (m_showsWindow)
        activateApplication();
    return m_showsWindow;
}

// A process id that was given no program matches no path.
bool SimRunningApplications::runsProgram(const platform::RunningApplication& application, const QString& path) const {
    const auto program = m_programs.constFind(application.processIdentifier);
    return program != m_programs.constEnd() && *program == path;
}

void SimRunningApplications::hide(const platform::RunningApplication& application) {
    m_hidden.push_back(application);
}

// Checks both the flag in the copy handed in and the recorded ids, so a copy taken before the
// application quit still gives the right answer.
bool SimRunningApplications::hasTerminated(const platform::RunningApplication& application) const {
    return application.terminated || m_terminated.contains(application.processIdentifier);
}

bool SimRunningApplications::terminate(const platform::RunningApplication& application) {
    return requestTermination(application, false);
}

bool SimRunningApplications::forceTerminate(const platform::RunningApplication& application) {
    return requestTermination(application, true);
}

bool SimRunningApplications::requestTermination(const platform::RunningApplication& application, bool force) {
    TerminationRequest request{application.processIdentifier, force, false};
    std::function<void(const TerminationRequest&)> observer;
    {
        std::lock_guard lock(m_terminationMutex);
        // Decided and recorded under one lock, so the stored entry already has its final answer. A
        // refused process 77 asked to quit is stored as 77, not forced, not accepted, and the
        // caller gets false.
        request.accepted = !m_refusesTermination.contains(application.processIdentifier) && !hasTerminated(application);
        m_terminationRequests.push_back(request);
        observer = m_onTermination;
    }
    // Called after the lock is released, because an observer may call terminationRequests or
    // refuseTermination, which take the same mutex. Acceptance alone does not end the application;
    // the observer can do that.
    if (request.accepted && observer)
        observer(request);
    return request.accepted;
}

std::vector<SimRunningApplications::TerminationRequest> SimRunningApplications::terminationRequests() const {
    std::lock_guard lock(m_terminationMutex);
    return m_terminationRequests;
}

void SimRunningApplications::refuseTermination(qint64 pid) {
    std::lock_guard lock(m_terminationMutex);
    m_refusesTermination.insert(pid);
}

// The source does not affect the answer: each script gets the same text until the test sets
// another.
std::optional<QString> SimRunningApplications::runAppleScriptInProcess(const QString& source) {
    m_appleScripts << source;
    return m_appleScriptResult;
}

} // namespace tessavane::sim
