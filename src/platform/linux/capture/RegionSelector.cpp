#include "RegionSelector.h"

#include "ColorSamplerOverlay.h"
#include "RegionOverlay.h"
#include "ScreenGrabs.h"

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

std::unique_ptr<RegionSelectionSession>& openRegionSelection() {
    static std::unique_ptr<RegionSelectionSession> session;
    return session;
}

void endRegionSelection(std::optional<QImage> image) {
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
        0, [done = std::move(session->done), image = std::move(image)]() mutable { done(std::move(image)); });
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
    for (GrabbedScreen& grab : std::move(grabs).value()) {
        const bool underPointer = grab.geometry.contains(pointer);
        auto* overlay = new RegionOverlay(std::move(grab),
                                          [](std::optional<QImage> image) { endRegionSelection(std::move(image)); });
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
