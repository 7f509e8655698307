// Renders pictures of the toasts, the trigger overlay and the position screens, offscreen, for the documentation.
// Usage: tessavane_render_feedback <output folder>
#include "core/app/AppLifecycle.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "platform/sim/SimPlatform.h"
#include "render_position_screens.h"
#include "ui/feedback/OverlayWindow.h"
#include "ui/feedback/ToastPanel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

using tessavane::ui::OverlayWindow;
using tessavane::ui::ToastPanel;

QImage backdrop(const QSize& size, bool dark) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, dark ? QColor(32, 38, 58) : QColor(196, 214, 240));
    gradient.setColorAt(1, dark ? QColor(70, 40, 74) : QColor(240, 206, 214));
    painter.fillRect(image.rect(), gradient);
    return image;
}

QPalette paletteFor(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(44, 44, 48) : QColor(246, 246, 248));
    palette.setColor(QPalette::WindowText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    return palette;
}

QImage toast(tessavane::platform::Screens& screens, const QString& message, const QString& icon, bool dark) {
    ToastPanel panel(screens);
    panel.setPalette(paletteFor(dark));
    panel.setContent(message, icon);
    panel.setSize(panel.fittingSize(600));
    QImage image = backdrop(QSize(380, int(panel.height()) + 60), dark);
    QPainter painter(&image);
    panel.render(&painter, QPoint((image.width() - panel.width()) / 2, 30), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage overlay(tessavane::platform::Screens& screens) {
    QImage image = backdrop(QSize(380, 220), false);
    QPainter painter(&image);
    // A display's top-left corner: the overlay square reaches past the edge, so only its inner quarter shows.
    painter.fillRect(QRect(0, 0, image.width(), 22), QColor(255, 255, 255, 170));
    OverlayWindow window(screens);
    window.setColor(tessavane::settings::OverlayColor::red);
    window.resize(140, 140);
    painter.setClipRect(image.rect());
    window.render(&painter, QPoint(-70, -70), QRegion(), QWidget::DrawChildren);
    OverlayWindow zone(screens);
    zone.setColor(tessavane::settings::OverlayColor::blue);
    zone.resize(200, 70);
    zone.render(&painter, QPoint(90, image.height() - 35), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    tessavane::sim::SimPlatform platform;
    tessavane::NoFeedbackSurfaces surfaces;
    tessavane::AppLifecycle lifecycle(platform, surfaces);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    ok &= toast(platform.screens(), QStringLiteral("Action Failed"), QStringLiteral("x.circle.fill"), false)
              .save(folder.filePath(QStringLiteral("toast-failure.png")));
    ok &= toast(platform.screens(), QStringLiteral("Caffeinate Turned On"), QStringLiteral("powerplug.fill"), true)
              .save(folder.filePath(QStringLiteral("toast-success.png")));
    ok &= overlay(platform.screens()).save(folder.filePath(QStringLiteral("overlay.png")));
    ok &= renderPositionScreens(platform, folder);
    lifecycle.stop();
    return ok ? 0 : 1;
}
