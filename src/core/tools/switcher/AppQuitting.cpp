#include "AppQuitting.h"

namespace tessavane::tools {

const QSet<QString>& excludedSystemBundleIDs() {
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
    return bundleIdentifier && (excludedSystemBundleIDs().contains(*bundleIdentifier) ||
                                excludedSystemBundleIDs().contains(bundleIdentifier->toLower()));
}

void quitApp(const QuitServices& services, const platform::ProcessIdentity& listed,
             const std::optional<platform::RunningApplication>& application) {
    // A process id handed on to another process since the listing names nothing to quit.
    const auto entry = services.processTable.entry(listed.pid);
    if (!entry || entry->identity != listed || entry->zombie)
        return;
    if (application) {
        if (isExcludedSystemBundleID(application->bundleIdentifier))
            return;
        if (application->localizedName.toLower() == QStringLiteral("finder"))
            return;
        if (services.runningApplications.terminate(*application))
            return;
        if (services.runningApplications.forceTerminate(*application))
            return;
    }
    const auto outcome = services.processSignals.signal(listed, platform::ProcessSignal::terminate);
    if (outcome == platform::SignalOutcome::refused)
        services.processSignals.signal(listed, platform::ProcessSignal::kill);
}

} // namespace tessavane::tools
