// The picture of the Accessibility prompt, for the documentation.
#include "render_accessibility_alert.h"

#include "render_common.h"

#include "core/actions/KeepAwake.h"
#include "core/app/AppDelegate.h"
#include "core/app/WindowManager.h"
#include "core/tour/NoTourWindow.h"
#include "platform/sim/SimPlatform.h"

#include <QImage>

bool renderAccessibilityAlert(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    using namespace tessavane;
    // The delegate's own alert, as the Linux alerts show it: the picture is what the program puts up.
    AppDelegate delegate(AppDelegate::Services{
        .mainQueue = platform.mainQueue(),
        .defaults = platform.userDefaults(),
        .activationPolicy = platform.activationPolicySwitch(),
        .launcher = platform.launcher(),
        .runningApplications = platform.runningApplications(),
        .eventMonitors = platform.eventMonitors(),
        .alerts = platform.alerts(),
        .keepAwake = actions::KeepAwake::shared(),
        .windowManager = WindowManager::shared(),
        .tourWindows = NoTourWindow::factory(),
    });
    // Trust is taken away only around the call that puts up the prompt and is then set back to the
    // value read here, so the pictures drawn later on the same platform meet the state they would
    // have had without this one.
    const bool trusted = platform.eventMonitors().isTrustedForAccessibility();
    platform.eventMonitors().setTrusted(false);
    delegate.showAccessibilityAlert();
    platform.eventMonitors().setTrusted(trusted);

    if (platform.alerts().openCount() == 0)
        return false;
    // Copied before the alert is answered, so the picture does not depend on what answering does
    // to the platform's list. The answer names no button; it is there so that the prompt does not
    // stay open while later pictures are made.
    const platform::Alert alert = platform.alerts().shown().back();
    platform.alerts().answer(std::nullopt);
    const QImage image = alertPicture(alert);
    if (image.isNull())
        return false;
    return image.save(folder.filePath(QStringLiteral("accessibility-alert.png")));
}
