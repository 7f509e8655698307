/*
 * Decides which listed applications may be closed, and closes them in steps of rising force.
 * `AppQuitter` keeps the process identities and the user id read by `rememberListed`, which should
 * run for a listing before its applications are tested or quit. A quit looks the application up on
 * the calling thread, then hands the result to `quitApp` on the background queue, which compares
 * the identity again before acting. The Finder takes another path, on which its windows are
 * closed.
 */
#include "AppQuitting.h"

#include "FinderWindows.h"

#include <algorithm>

namespace tessavane::tools {

const QSet<QString>& excludedSystemBundleIDs() {
    // A new entry must be in lower case: `isClosable` looks up the lowered identifier alone.
    static const QSet<QString> ids{
        QStringLiteral("com.apple.dock"),
        QStringLiteral("com.apple.windowmanager"),
        QStringLiteral("com.apple.controlcenter"),
        QStringLiteral("com.apple.notificationcenterui"),
        QStringLiteral("com.apple.spotlight"),
        QStringLiteral("com.apple.systemuiserver"),
        QStringLiteral("com.apple.loginwindow"),
        QStringLiteral("com.apple.screencaptureui"),
        QStringLiteral("com.apple.airplayuiagent"),
        QStringLiteral("com.apple.textinputmenuagent"),
        QStringLiteral("com.apple.pressandhold"),
        QStringLiteral("com.apple.securityagent"),
        QStringLiteral("com.apple.corelocationagent"),
        QStringLiteral("com.apple.usernotificationcenter"),
        QStringLiteral("com.apple.talagent"),
    };
    return ids;
}

bool isExcludedSystemBundleID(const std::optional<QString>& bundleIdentifier) {
    // The set is in lower case, so com.apple.WindowManager matches through the second lookup.
    return bundleIdentifier && (excludedSystemBundleIDs().contains(*bundleIdentifier) ||
                                excludedSystemBundleIDs().contains(bundleIdentifier->toLower()));
}

void quitApp(const QuitServices& services, const platform::ProcessIdentity& listed,
             const std::optional<platform::RunningApplication>& application) {
    // A process id handed on to another process since the listing names nothing to quit.
    const auto entry = services.processTable.entry(listed.pid);
    // A zombie has already ended and merely waits for its parent to collect it, so there is
    // nothing left to quit.
    if (!entry || entry->identity != listed || entry->zombie)
        return;
    if (application) {
        if (isExcludedSystemBundleID(application->bundleIdentifier))
            return;
        // The Finder's bundle identifier is not in the excluded set, so the test above lets it
        // through and its name is tested here.
        if (application->localizedName.toLower() == QStringLiteral("finder"))
            return;
        if (services.runningApplications.terminate(*application))
            return;
        if (services.runningApplications.forceTerminate(*application))
            return;
    }
    // Reached when no application runs under the id, or when both requests failed. Only a refused
    // signal leads to the kill; any other outcome ends here.
    const auto outcome = services.processSignals.signal(listed, platform::ProcessSignal::terminate);
    if (outcome == platform::SignalOutcome::refused)
        services.processSignals.signal(listed, platform::ProcessSignal::kill);
}

void AppQuitter::rememberListed(const std::vector<platform::RunningApplication>& listed) {
    m_listedIdentities.clear();
    // A process without a readable identity gets no entry; `isClosable` then skips the user check,
    // and `quitInBackground` reads the identity afresh.
    for (const auto& application : listed)
        if (const auto identity = m_services.processTable.identity(application.processIdentifier))
            m_listedIdentities[application.processIdentifier] = *identity;
    m_ownUid = m_services.processTable.currentProcess().uid;
}

bool AppQuitter::isClosable(const platform::RunningApplication& application) const {
    return isClosable(application, ownBundleIdentifier());
}

std::optional<QString> AppQuitter::ownBundleIdentifier() const {
    return m_services.runningApplications.thisApplication().bundleIdentifier;
}

bool AppQuitter::isClosable(const platform::RunningApplication& application, const std::optional<QString>& own) const {
    if (own && application.bundleIdentifier && *own == *application.bundleIdentifier)
        return false;
    // Catches this program even when a bundle identifier is absent.
    if (application.processIdentifier == m_services.processes.currentProcessIdentifier())
        return false;
    // The user check needs both a listed identity and the program's own user id; with either
    // unknown it does not bar closing.
    if (const auto listed = m_listedIdentities.find(application.processIdentifier);
        listed != m_listedIdentities.end() && m_ownUid && listed->second.uid != *m_ownUid)
        return false;
    if (application.bundleIdentifier && application.bundleIdentifier->toLower() == kFinderBundleIdentifier)
        return true;
    if (application.bundleIdentifier && excludedSystemBundleIDs().contains(application.bundleIdentifier->toLower()))
        return false;
    return true;
}

bool AppQuitter::hasClosableApps(const std::vector<platform::RunningApplication>& applications) const {
    // Settled before asking the desktop for the program's own identifier, which would have nothing
    // to be compared with.
    if (applications.empty())
        return false;
    return hasClosableApps(applications, ownBundleIdentifier());
}

bool AppQuitter::hasClosableApps(const std::vector<platform::RunningApplication>& applications,
                                 const std::optional<QString>& own) const {
    return std::any_of(applications.begin(), applications.end(),
                       [this, &own](const auto& application) { return isClosable(application, own); });
}

void AppQuitter::quit(const platform::RunningApplication& application) {
    if (application.bundleIdentifier == kFinderBundleIdentifier)
        closeFinderWindows({m_services.runningApplications, m_services.windows, m_services.accessibilityWindows,
                            m_services.processes});
    else
        quitInBackground(application);
}

void AppQuitter::quitAll(const std::vector<platform::RunningApplication>& applications) {
    for (const auto& application : applications)
        quit(application);
}

void AppQuitter::quitInBackground(const platform::RunningApplication& application) {
    const qint64 pid = application.processIdentifier;
    std::optional<platform::ProcessIdentity> identity;
    // The listed identity comes first: had the id been handed on since, the mismatch stops
    // `quitApp`, whereas a fresh reading would name the new process.
    if (const auto it = m_listedIdentities.find(pid); it != m_listedIdentities.end())
        identity = it->second;
    else if (const auto entry = m_services.processTable.entry(pid))
        identity = entry->identity;
    if (!identity)
        return;
    // The desktop answers on the main thread only: its application under the id is looked up here.
    std::optional<platform::RunningApplication> running;
    for (const auto& candidate : m_services.runningApplications.allRunningApplications())
        if (candidate.processIdentifier == pid) {
            running = candidate;
            break;
        }
    const QuitServices services{m_services.runningApplications, m_services.processTable, m_services.processSignals};
    // The task captures copies and service references but not this object, so the services, not
    // the quitter, must live until it has run.
    m_services.backgroundQueue.run([services, listed = *identity, running] { quitApp(services, listed, running); });
}

} // namespace tessavane::tools
