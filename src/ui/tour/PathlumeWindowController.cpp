/*
 * Runs one tour window at a time. show measures and builds the window, and wires the slideshow's
 * callbacks so that the tour's end comes back to close. A closing from elsewhere arrives in
 * windowClosed, which also runs the request's onClose. Both ways out empty m_window before
 * anything else, so a nested call finds nothing left to do, and leave the deletion to the event
 * loop.
 */
#include "PathlumeWindowController.h"

#include "TourSlideshowView.h"
#include "TourTextPanel.h"
#include "TourWindow.h"
#include "core/tour/TourGeometry.h"
#include "core/tour/TourTexts.h"
#include "ui/common/MainScreenArea.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <cmath>

namespace tessavane::ui {

PathlumeWindowController::PathlumeWindowController(Environment environment) : m_environment(std::move(environment)) {}

PathlumeWindowController::~PathlumeWindowController() {
    close();
}

TourWindow* PathlumeWindowController::window() const {
    return m_window.get();
}

TourSlideshowView* PathlumeWindowController::slideshow() const {
    // m_slideshow keeps its old value after the window is gone, so m_window decides whether it may
    // be handed out.
    return m_window ? m_slideshow : nullptr;
}

void PathlumeWindowController::show(Request request) {
    // While a tour is up, a further request is dropped and the existing window comes forward.
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    const double width = request.width;
    // Must come before request.pages is moved into the content below, since the height is measured
    // from the pages.
    const QSize size = windowSize(request);

    // The request's handlers may destroy this controller. The weak pointer tells the callbacks
    // afterwards whether `this` still exists.
    const std::weak_ptr<int> alive = m_alive;
    TourNavigation::Callbacks callbacks;
    // One handler runs at most: onClose stands in when the request has no onFinish.
    callbacks.onFinish = [this, alive, onFinish = request.onFinish, onClose = request.onClose] {
        if (onFinish)
            onFinish();
        else if (onClose)
            onClose();
        if (!alive.expired())
            close();
    };
    callbacks.onClose = [this, alive, onClose = request.onClose] {
        if (onClose)
            onClose();
        if (!alive.expired())
            close();
    };
    // Copied for windowClosed before callbacks is moved into the slideshow.
    m_closeHandler = callbacks.onClose;

    m_window = std::make_unique<TourWindow>();
    TourSlideshowView::Content content{std::move(request.pages),    width,
                                       request.continueButtonTitle, request.finishButtonTitle,
                                       request.buttonTableName,     request.buttonBundle};
    m_slideshow = new TourSlideshowView(std::move(content), 0, std::move(callbacks), m_window.get());
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slideshow);
    m_window->setFixedSize(size);
    m_window->setRoundCornerMask(m_environment.hasCompositor && !m_environment.hasCompositor());
    // The handler holds a bare `this`, so both ways out clear it before letting the window go.
    m_window->setClosedHandler([this] { windowClosed(); });
    centre();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_slideshow->setFocus();
}

void PathlumeWindowController::close() {
    std::unique_ptr<TourWindow> window = std::move(m_window);
    m_closeHandler = nullptr;
    if (!window)
        return;
    // Cleared before close(), which would otherwise report back as a closing by someone else.
    window->setClosedHandler(nullptr);
    window->close();
    // Later: this may run inside one of the window's own events (a button's click).
    window.release()->deleteLater();
}

// The window closed by anyone else: the window manager, the desktop, the program ending.
void PathlumeWindowController::windowClosed() {
    std::unique_ptr<TourWindow> window = std::move(m_window);
    // Moved to a local because the handler calls close(), which clears the member, and may destroy
    // the controller while it is still running.
    const std::function<void()> closeHandler = std::move(m_closeHandler);
    m_closeHandler = nullptr;
    if (!window)
        return;
    window->setClosedHandler(nullptr);
    window.release()->deleteLater();
    if (QCoreApplication::closingDown() || (m_environment.isTerminating && m_environment.isTerminating()))
        return;
    // Last: the tour's end may drop this controller.
    if (closeHandler)
        closeHandler();
}

void PathlumeWindowController::centre() {
    const auto screen = mainScreenArea(m_environment.screens);
    // Without a usable display the window stays where it is.
    if (!screen || screen->frame.isEmpty())
        return;
    const QRect area = screen->frame;
    const QSize size = m_window->size();
    // On a display 1920 wide starting at 0, a window 800 wide goes to x = (1920 − 800) / 2 = 560.
    m_window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QSize PathlumeWindowController::windowSize(const Request& request) {
    std::vector<double> panelHeights;
    for (std::size_t index = 0; index < request.pages.size(); ++index) {
        const TourPage& page = request.pages[index];
        const QString& buttonTitle =
            index + 1 == request.pages.size() ? request.finishButtonTitle : request.continueButtonTitle;
        panelHeights.push_back(TourTextPanel::measuredHeight(
            request.width, TourSlideshowView::pageTitle(page), TourSlideshowView::pageDescription(page),
            TourTexts::localized(buttonTitle, request.buttonTableName)));
    }
    const double height = TourGeometry::windowHeight(request.width, panelHeights);
    // The height is rounded up, so a fraction of a pixel is not cut off the tallest text.
    return QSize(static_cast<int>(std::lround(request.width)), static_cast<int>(std::ceil(height)));
}

TourWindowControllerFactory PathlumeWindowController::factory(const Environment& environment) {
    // The environment is copied, but its screens member is a reference: that object must outlive
    // the factory and its controllers.
    return [environment] { return std::make_unique<PathlumeWindowController>(environment); };
}

} // namespace tessavane::ui
