// The picture of the Accessibility prompt, for the documentation.
#include "render_accessibility_alert.h"

#include "render_common.h"

#include "core/app/AppDelegate.h"
#include "core/tour/NoTourWindow.h"
#include "platform/sim/SimPlatform.h"

#include <QImage>

bool renderAccessibilityAlert(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    using namespace tessavane;
    // The delegate's own alert, as the Linux alerts show it: the picture is what the program puts up.
    AppDelegate delegate(AppDelegate::Services::of(platform, NoTourWindow::factory()));
    const bool trusted = platform.eventMonitors().isTrustedForAccessibility();
    platform.eventMonitors().setTrusted(false);
    delegate.showAccessibilityAlert();
    platform.eventMonitors().setTrusted(trusted);

    if (platform.alerts().openCount() == 0)
        return false;
    const platform::Alert alert = platform.alerts().shown().back();
    platform.alerts().answer(std::nullopt);
    const QImage image = alertPicture(alert);
    if (image.isNull())
        return false;
    return image.save(folder.filePath(QStringLiteral("accessibility-alert.png")));
}
