// The picture of the Accessibility prompt, for the documentation.
#include "render_accessibility_alert.h"

#include "render_common.h"

#include "core/actions/KeepAwake.h"
#include "core/app/AppDelegate.h"
#include "core/app/WindowManager.h"
#include "core/tour/NoTourWindow.h"
#include "platform/linux/LinuxAlerts.h"
#include "platform/sim/SimPlatform.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>

bool renderAccessibilityAlert(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    using namespace tessavane;
    // The delegate's own alert, shown by the Linux alerts: the picture is what the program puts up.
    desktop::LinuxAlerts alerts;
    AppDelegate delegate(AppDelegate::Services{
        .mainQueue = platform.mainQueue(),
        .defaults = platform.userDefaults(),
        .activationPolicy = platform.activationPolicySwitch(),
        .workspace = platform.workspace(),
        .eventMonitors = platform.eventMonitors(),
        .alerts = alerts,
        .keepAwake = actions::KeepAwake::shared(),
        .windowManager = []() -> WindowManager& { return WindowManager::shared(); },
        .tourWindows = NoTourWindow::factory(),
    });
    const bool trusted = platform.eventMonitors().isTrustedForAccessibility();
    platform.eventMonitors().setTrusted(false);
    delegate.showAccessibilityAlert();
    platform.eventMonitors().setTrusted(trusted);

    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
            box = found;
    if (!box)
        return false;
    box->setPalette(picturePalette(false));
    QApplication::processEvents();
    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(picturePalette(false).color(QPalette::Window));
    box->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    box->close();
    return image.save(folder.filePath(QStringLiteral("accessibility-alert.png")));
}
