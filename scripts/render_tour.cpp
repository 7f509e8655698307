/*
 * Draws single pages of the onboarding tour without showing a window and saves three of them as
 * pictures. One request describes the tour for all three; for each page a fresh slideshow view is
 * built, laid out and painted over a gradient. A picture that fails to save does not stop the
 * later ones.
 */
#include "render_tour.h"

#include "core/app/AppDelegate.h"
#include "ui/tour/PathlumeWindowController.h"
#include "ui/tour/TourSlideshowView.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

using tessavane::TourWindowController;
using tessavane::ui::PathlumeWindowController;
using tessavane::ui::TourSlideshowView;

// The program's tour, as the application delegate shows it.
TourWindowController::Request programTour() {
    TourWindowController::Request request;
    request.pages = tessavane::AppDelegate::tourPages();
    request.width = 800;
    request.continueButtonTitle = QStringLiteral("Continue");
    request.finishButtonTitle = QStringLiteral("Get Started");
    return request;
}

// One page of the tour window on a light desktop, with a margin so that its round corners show.
QImage tourPage(const TourWindowController::Request& request, int index) {
    const QSize size = PathlumeWindowController::windowSize(request);
    TourSlideshowView view(TourSlideshowView::Content{request.pages, request.width, request.continueButtonTitle,
                                                      request.finishButtonTitle, request.buttonTableName,
                                                      request.buttonBundle},
                           index, {});
    // Must be set before show(), which then lays the view out without a window appearing.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.show();
    constexpr int kMargin = 40;
    QImage image(size + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient backdrop(0, 0, image.width(), image.height());
    backdrop.setColorAt(0, QColor(196, 214, 240));
    backdrop.setColorAt(1, QColor(240, 206, 214));
    painter.fillRect(image.rect(), backdrop);
    // Without DrawWindowBackground the view's own background is not filled in, so the gradient
    // stays visible around the round corners.
    view.render(&painter, QPoint(kMargin, kMargin), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

} // namespace

bool renderTour(const QDir& folder) {
    const auto request = programTour();
    bool ok = true;
    ok &= tourPage(request, 0).save(folder.filePath(QStringLiteral("tour-first.png")));
    ok &= tourPage(request, 2).save(folder.filePath(QStringLiteral("tour-third.png")));
    // Indexes count from zero, so 2 above is the third page, and 4 is the last one as long as the
    // tour has five pages.
    ok &= tourPage(request, 4).save(folder.filePath(QStringLiteral("tour-last.png")));
    return ok;
}
