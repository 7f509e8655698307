/*
 * Takes a picture of each X11 screen and can join such pictures into one image. grabAllScreens
 * checks the session and platform before it touches a screen, and one failed grab drops the whole
 * result. composeScreens and screensPixelSize work out bounds and ratio in the same way and share
 * pixelSize, so a change to one must be made in the other or their sizes part.
 */
#include "ScreenGrabs.h"

#include "platform/linux/LinuxSessionEnvironment.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tessavane::desktop {

platform::Result<std::vector<GrabbedScreen>> grabAllScreens() {
    using Grabs = platform::Result<std::vector<GrabbedScreen>>;
    if (LinuxSessionEnvironment::isWaylandSession())
        return Grabs::failure(QStringLiteral("The screen cannot be captured in a Wayland session."));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return Grabs::failure(QStringLiteral("The screen cannot be captured without an X11 display."));
    std::vector<GrabbedScreen> grabs;
    for (QScreen* screen : QGuiApplication::screens()) {
        QPixmap pixmap = screen->grabWindow(0);
        if (pixmap.isNull())
            return Grabs::failure(QStringLiteral("The screen \"%1\" could not be captured.").arg(screen->name()));
        grabs.push_back({screen->geometry(), std::move(pixmap)});
    }
    if (grabs.empty())
        return Grabs::failure(QStringLiteral("There is no screen to capture."));
    return grabs;
}

namespace {
// The pixels of screens standing in `bounds` (device-independent) drawn at `ratio`.
QSize pixelSize(QRect bounds, double ratio) {
    // Rounding up keeps a partly covered last pixel: 1367 units at ratio 1.5 are 2050.5 pixels, so
    // 2051.
    return {static_cast<int>(std::ceil(bounds.width() * ratio)), static_cast<int>(std::ceil(bounds.height() * ratio))};
}
} // namespace

QImage composeScreens(const std::vector<GrabbedScreen>& screens) {
    QRect bounds;
    double ratio = 1;
    for (const GrabbedScreen& grab : screens) {
        bounds = bounds.united(grab.geometry);
        ratio = std::max(ratio, grab.pixmap.devicePixelRatio());
    }
    QImage canvas(pixelSize(bounds, ratio), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    // Set before the painter starts, so that it draws in device-independent units and a grab of
    // lower ratio is scaled up to fill its place.
    canvas.setDevicePixelRatio(ratio);
    QPainter painter(&canvas);
    // The bounds may start left of zero: with screens at x -1280 and 0, subtracting their top left
    // puts them at 0 and 1280.
    for (const GrabbedScreen& grab : screens)
        painter.drawPixmap(QRect(grab.geometry.topLeft() - bounds.topLeft(), grab.geometry.size()), grab.pixmap);
    return canvas;
}

QSize screensPixelSize() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QRect bounds;
    double ratio = 1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        bounds = bounds.united(screen->geometry());
        ratio = std::max(ratio, screen->devicePixelRatio());
    }
    return pixelSize(bounds, ratio);
}

} // namespace tessavane::desktop
