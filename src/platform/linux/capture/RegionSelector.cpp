#include "RegionSelector.h"

#include "ColorSamplerOverlay.h"
#include "RegionOverlay.h"
#include "ScreenGrabs.h"

#include "platform/linux/LinuxWindows.h"

#include <QCursor>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace tessavane::desktop {

namespace {

struct RegionSelectionSession {
    std::vector<QPointer<RegionOverlay>> overlays;
    RegionSelector::Done done;
};

// The frames of the windows on screen, in global device-independent coordinates, the frontmost first: as they stood
// when the screens were grabbed, since the selection shows that moment.
std::vector<QRectF> windowFramesNow() {
    std::vector<QRectF> frames;
    LinuxWindows windows;
    for (const platform::WindowInfo& window :
         windows.windowList({.onScreenOnly = true, .excludeDesktopElements = true}))
        frames.push_back(window.bounds);
    return frames;
}

// The frames that reach into a crop of a screen's grab, in the crop's pixels and cut to it.
std::vector<QRect> framesInCrop(const std::vector<QRectF>& frames, const GrabbedScreen& screen, const QRect& crop) {
    const double ratio = screen.pixmap.devicePixelRatio();
    std::vector<QRect> inCrop;
    for (const QRectF& frame : frames) {
        const QRectF local = frame.translated(-QPointF(screen.geometry.topLeft()));
        const QRect pixels =
            QRectF(local.topLeft() * ratio, local.size() * ratio).toAlignedRect().translated(-crop.topLeft());
        const QRect inside = pixels.intersected(QRect(QPoint(), crop.size()));
        if (!inside.isEmpty())
            inCrop.push_back(inside);
    }
    return inCrop;
}

std::unique_ptr<RegionSelectionSession>& openRegionSelection() {
    static std::unique_ptr<RegionSelectionSession> session;
    return session;
}

void endRegionSelection(std::optional<SelectedRegion> region) {
    std::unique_ptr<RegionSelectionSession> session = std::move(openRegionSelection());
    if (!session)
        return;
    for (const QPointer<RegionOverlay>& overlay : session->overlays)
        if (overlay) {
            overlay->hide();
            overlay->deleteLater();
        }
    // After the overlays have left the screen, so that nothing of them is in a later grab.
    QTimer::singleShot(
        0, [done = std::move(session->done), region = std::move(region)]() mutable { done(std::move(region)); });
}

} // namespace

bool RegionSelector::isOpen() {
    return openRegionSelection() != nullptr;
}

platform::Result<void> RegionSelector::start(Done done) {
    if (isOpen())
        return platform::Result<void>::failure(QStringLiteral("A screen selection is already open."));
    // Both take the keyboard and the pointer, which belong to the program, not to a window: whichever closed first
    // would leave the other on screen without them.
    if (ColorSamplerOverlay::anyOpen())
        return platform::Result<void>::failure(QStringLiteral("The colour sampler is open."));
    auto grabs = grabAllScreens();
    if (!grabs)
        return platform::Result<void>::failure(grabs.error());
    auto session = std::make_unique<RegionSelectionSession>();
    session->done = std::move(done);
    RegionOverlay* pointerOverlay = nullptr;
    const QPoint pointer = QCursor::pos();
    auto frames = std::make_shared<const std::vector<QRectF>>(windowFramesNow());
    for (GrabbedScreen& grab : std::move(grabs).value()) {
        const bool underPointer = grab.geometry.contains(pointer);
        auto* overlay = new RegionOverlay(grab, [frames, grab](std::optional<RegionOverlay::Crop> crop) {
            if (!crop) {
                endRegionSelection(std::nullopt);
                return;
            }
            std::vector<QRect> windows = framesInCrop(*frames, grab, crop->pixels);
            endRegionSelection(SelectedRegion{std::move(crop->image), std::move(windows)});
        });
        session->overlays.emplace_back(overlay);
        if (underPointer || !pointerOverlay)
            pointerOverlay = overlay;
    }
    openRegionSelection() = std::move(session);
    for (const QPointer<RegionOverlay>& overlay : openRegionSelection()->overlays)
        overlay->show();
    pointerOverlay->raise();
    pointerOverlay->activateWindow();
    pointerOverlay->takeInput();
    return {};
}

} // namespace tessavane::desktop
