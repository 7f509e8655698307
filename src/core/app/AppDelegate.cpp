/*
 * Steers the program through launch, reopening and ending, using services it holds by reference.
 * Launch takes one of two paths by the stored tour flag, and both reach the Accessibility check:
 * directly, or through tourDidEnd once the tour window reports back. The tour's callbacks and the
 * delayed check are wrapped by whileAlive, so they do nothing once the delegate is gone. Both
 * termination steps set the window manager's isTerminating flag, and the last one also stops the
 * keep-awake child.
 */
#include "AppDelegate.h"

#include "WindowManager.h"
#include "core/actions/KeepAwake.h"
#include "core/common/ReleaseLater.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsWriter.h"
#include "platform/api/ActivationPolicySwitch.h"
#include "platform/api/Alerts.h"
#include "platform/api/EventMonitors.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/RunningApplications.h"

#include <QUrl>

namespace tessavane {

namespace {

TourPage page(const char* imageName, const char* title, const char* description) {
    TourPage result;
    result.imageName = QString::fromLatin1(imageName);
    result.title = QString::fromUtf8(title);
    result.description = QString::fromUtf8(description);
    return result;
}

} // namespace

AppDelegate::AppDelegate(Services services) : m_services(std::move(services)) {}

AppDelegate::~AppDelegate() = default;

std::vector<TourPage> AppDelegate::tourPages() {
    return {
        page("tour-welcome", "Welcome to Tessavane", "Supercharge your Screen's Corners"),
        page("tour-zones", "More Ways to Trigger",
             "Go beyond the corners with 4 additional zones at each display edge."),
        page("tour-actions", "Powerful Actions", "Trigger over 70 different actions to enable powerful workflows."),
        page("tour-accessibility", "No Accessibility Permission Needed",
             "On X11, Tessavane needs no accessibility permission to perform system actions: the X server's XInput "
             "and XTest extensions are enough."),
        page("tour-default", "Disable Default Hot Corners",
             "Disable your desktop's own hot corners (GNOME: Settings \u203a Multitasking \u203a Hot Corner) to "
             "prevent conflicts with Tessavane."),
    };
}

// The function holds the raw pointer beside a weak reference to m_alive, which dies with the
// delegate, and uses the pointer only if the lock succeeds. The lock keeps the flag alive, not the
// delegate, so this relies on destruction and callbacks sharing one thread.
std::function<void()> AppDelegate::whileAlive(void (AppDelegate::*operation)()) {
    return [this, operation, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            (this->*operation)();
    };
}

void AppDelegate::applicationDidFinishLaunching() {
    // The flag is written when the tour ends, not when it starts, so a run that breaks off during
    // the tour shows it again at the next launch.
    if (settings::SettingsReader(m_services.defaults).hasShownTour()) {
        m_services.windowManager.updateActivationPolicy();
        scheduleAccessibilityCheck(1.0);
        return;
    }
    // The program shows among the running applications while the tour runs. The check for Accessibility follows
    // the tour's end.
    m_services.activationPolicy.setPolicy(platform::ActivationPolicy::regular);
    m_services.runningApplications.activateThisApplication();
    // Stored before show is called: tourDidEnd returns at once while m_tour is empty, so a
    // callback arriving during show would otherwise be lost. Finishing and closing both lead
    // there, and whichever comes second finds m_tour empty.
    m_tour = m_services.tourWindows();
    m_tour->show(TourWindowController::Request{
        .pages = tourPages(),
        .width = 800.0,
        .continueButtonTitle = QStringLiteral("Continue"),
        .finishButtonTitle = QStringLiteral("Get Started"),
        .buttonTableName = std::nullopt,
        .buttonBundle = std::nullopt,
        .onFinish = whileAlive(&AppDelegate::tourDidEnd),
        .onClose = whileAlive(&AppDelegate::tourDidEnd),
    });
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    WindowManager& windowManager = m_services.windowManager;
    if (hasVisibleWindows)
        windowManager.showMainWindow();
    else
        windowManager.showMainWindow(SelectedTab::zones);
    return true;
}

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate() {
    // Set before the reply, so windows that close as a result of it already find the flag.
    m_services.windowManager.isTerminating = true;
    return TerminateReply::now;
}

void AppDelegate::applicationWillTerminate() {
    cleanUpBeforeTermination();
}

void AppDelegate::tourDidEnd() {
    if (!m_tour)
        return;
    // Forgotten before anything else, so that a callback the closing window sends back ends nothing twice.
    std::unique_ptr<TourWindowController> tour = std::move(m_tour);
    // Must come before releaseLater, which takes the pointer and leaves this one null.
    tour->close();
    // This runs inside the controller's own callback: it goes on a later turn.
    releaseLater(m_services.mainQueue, std::move(tour));
    settings::SettingsWriter(m_services.defaults).setBoolean(settings::Setting::hasShownTour, true);
    m_services.windowManager.updateActivationPolicy();
    scheduleAccessibilityCheck(0.1);
}

// Trust is tested here so that a program that has it queues nothing, and again when the delay is
// over.
void AppDelegate::scheduleAccessibilityCheck(double delaySeconds) {
    if (m_services.eventMonitors.isTrustedForAccessibility())
        return;
    m_services.mainQueue.postAfter(delaySeconds, 0.0, whileAlive(&AppDelegate::showAccessibilityAlert));
}

void AppDelegate::showAccessibilityAlert() {
    // The user may have granted it during the wait.
    if (m_services.eventMonitors.isTrustedForAccessibility())
        return;
    m_services.runningApplications.activateThisApplication();
    platform::Alert alert;
    alert.message = QStringLiteral("X11 Input Extensions Required");
    alert.informativeText =
        QStringLiteral("Tessavane needs the X server's XInput 2.2 and XTest extensions to watch the "
                       "pointer and perform system actions, and this X server does not offer "
                       "them.");
    alert.style = platform::Alert::Style::warning;
    alert.buttons = {QStringLiteral("Open Settings"), QStringLiteral("Cancel")};
    // An index into the buttons above: 1 is "Cancel". The answer handler likewise takes 0 for
    // "Open Settings", so reordering the buttons means changing both.
    alert.cancelButton = 1;
    // The answer uses no state of the delegate; an alert that goes away with the program answers nothing.
    m_services.alerts.show(alert, [&launcher = m_services.launcher](std::optional<int> button) {
        // An absent answer also differs from 0, so an alert dismissed without a choice acts like
        // "Cancel".
        if (button != 0)
            return;
        const QUrl address(QString::fromLatin1(accessibilitySettingsAddress));
        if (address.isValid())
            launcher.openUrl(address);
    });
}

void AppDelegate::cleanUpBeforeTermination() {
    // Set here as well, so that this step does not depend on applicationShouldTerminate having run
    // first.
    m_services.windowManager.isTerminating = true;
    // A reference to the shared slot, so the reset below empties the slot itself. The child is
    // terminated first, because after the reset the slot no longer leads to it.
    auto& process = m_services.keepAwake.caffeinateProcess;
    // One that has ended by itself is left as it is.
    if (process && process->isRunning()) {
        process->terminate();
        process.reset();
    }
}

} // namespace tessavane
