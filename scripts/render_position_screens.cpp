// The pictures of the position screens, for the documentation.
#include "render_position_screens.h"

#include "render_common.h"

#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/views/PositionScreenServices.h"
#include "platform/sim/SimPlatform.h"
#include "ui/views/CornerView.h"
#include "ui/views/PositionPreview.h"
#include "ui/views/ZoneView.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

using namespace tessavane;

// Replaces the whole shared list; an empty vector gives the screens no sets to show.
void useSets(std::vector<ActionSet> sets) {
    ActionSetManager::shared().actionSets.set(std::move(sets));
}

// GNOME's hot corner, on or off, as the Linux desktop reports it.
void takeTopLeft(sim::SimPlatform& platform, bool taken) {
    std::vector<platform::DesktopHotCorner> corners;
    if (taken)
        corners.push_back(gnomeHotCorner());
    platform.preferenceDomains().setDesktopHotCorners(std::move(corners));
}

// Works for both screens, since it uses only QWidget calls. The view is shown and its events
// processed first, so that the layout has the requested size when it is drawn.
template <typename View> QImage positionShot(View& view, bool dark, QSize size = QSize(920, 660)) {
    view.setPalette(picturePalette(dark));
    view.resize(size);
    view.show();
    QApplication::processEvents();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and DrawChildren alone leaves out the view's own
    // background, so the window colour is laid down first.
    image.fill(picturePalette(dark).color(QPalette::Window));
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Each call builds a new view and view model over the shared services, so callers set the action
// sets and the taken corner beforehand.
std::unique_ptr<ui::CornerView> cornerScreen() {
    const auto s = PositionScreenServices::shared();
    return std::make_unique<ui::CornerView>(std::make_unique<CornerViewModel>(
        s.actionSets, s.hotCorners, s.userDefaults, s.launcher, s.positionBeingAssigned));
}

std::unique_ptr<ui::ZoneView> zoneScreen() {
    const auto s = PositionScreenServices::shared();
    return std::make_unique<ui::ZoneView>(
        std::make_unique<ZoneViewModel>(s.actionSets, s.userDefaults, s.positionBeingAssigned));
}

// The screen dimmed, with the alert in front of it, as a window-modal alert stands over its window.
QImage conflictAlert(sim::SimPlatform& platform) {
    takeTopLeft(platform, true);
    auto view = cornerScreen();
    QImage image = positionShot(*view, false);
    // The alert is reached through the screen's own button, with the corner already reported as
    // taken.
    view->preview()->button(CornerPosition::Corner::topLeft)->click();
    QMessageBox* alert = view->conflictAlert();
    // Without an alert the result is a null image, which QImage refuses to save, so the caller's
    // result turns false.
    if (!alert)
        return {};
    alert->setPalette(picturePalette(false));
    alert->adjustSize();
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0, 0, 0, 90));
    // Centred across, 40 pixels from the top: on the 920 pixel wide image, an alert 400 wide
    // starts at x = 260.
    const QPoint origin((image.width() - alert->width()) / 2, 40);
    painter.setPen(QColor(0, 0, 0, 60));
    // drawRect with a one pixel pen reaches one pixel past the rectangle's width and height.
    // Moving only the left and top edges out therefore puts the outline just outside the alert on
    // all four sides: at x = 259 and 660 in the example above.
    painter.drawRect(QRect(origin, alert->size()).adjusted(-1, -1, 0, 0));
    alert->render(&painter, origin, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    alert->done(QMessageBox::Cancel);
    return image;
}

} // namespace

// Each state is set before its screen is built. On return the shared store holds no action sets
// and no desktop corner is taken, so later code that needs sets must install its own.
bool renderPositionScreens(sim::SimPlatform& platform, const QDir& folder) {
    bool ok = true;
    useSets({exampleActionSet(QStringLiteral("doNothing"))});
    takeTopLeft(platform, false);
    {
        auto view = cornerScreen();
        ok &= positionShot(*view, false).save(folder.filePath(QStringLiteral("corners-light.png")));
    }
    takeTopLeft(platform, true);
    {
        auto view = cornerScreen();
        ok &= positionShot(*view, true).save(folder.filePath(QStringLiteral("corners-dark-taken.png")));
    }
    ok &= conflictAlert(platform).save(folder.filePath(QStringLiteral("corners-conflict-alert.png")));
    // conflictAlert leaves the corner taken; it is released for the remaining pictures.
    takeTopLeft(platform, false);
    for (bool dark : {false, true}) {
        auto view = zoneScreen();
        ok &= positionShot(*view, dark)
                  .save(folder.filePath(dark ? QStringLiteral("zones-dark.png") : QStringLiteral("zones-light.png")));
    }
    useSets({});
    {
        auto view = cornerScreen();
        ok &= positionShot(*view, false).save(folder.filePath(QStringLiteral("positions-empty.png")));
    }
    return ok;
}
