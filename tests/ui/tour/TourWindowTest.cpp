// The tour window and its slideshow, offscreen.
#include "ui/tour/TourWindow.h"
#include "core/app/AppDelegate.h"
#include "core/tour/TourTexts.h"
#include "platform/sim/SimScreens.h"
#include "ui/tour/PageIndicator.h"
#include "ui/tour/PathlumeWindowController.h"
#include "ui/tour/TourCircleButton.h"
#include "ui/tour/TourContinueButton.h"
#include "ui/tour/TourSlideshowView.h"
#include "ui/tour/TourTextPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tessavane::ui {
namespace {

TourPage page(const QString& imageName, const QString& title, const QString& description) {
    TourPage page;
    page.imageName = imageName;
    page.title = title;
    page.description = description;
    return page;
}

// These are the pages the program really ships, so counts used with them, such as "Page 2 of 5",
// follow that list and must change when a page is added or removed.
std::vector<TourPage> programPages() {
    return AppDelegate::tourPages();
}

// Each test gets its own controller, screens and counters. The request's callbacks only count, so
// a test can tell a finished tour from a closed one and notice a callback that runs twice.
class TourWindowTest : public ::testing::Test {
protected:
    // Dropping the controller first and then flushing deferred deletes makes any widget queued
    // with deleteLater go while the screens and counters still exist. Without a running event loop
    // such deletes would otherwise stay queued past the test.
    ~TourWindowTest() override {
        m_controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TourWindowController::Request request(std::vector<TourPage> pages) {
        TourWindowController::Request request;
        request.pages = std::move(pages);
        request.width = 800;
        request.continueButtonTitle = QStringLiteral("Continue");
        request.finishButtonTitle = QStringLiteral("Get Started");
        request.onFinish = [this] { ++m_finished; };
        request.onClose = [this] { ++m_closed; };
        return request;
    }

    // Call it only while a tour is up, since the slideshow is dereferenced in any case. The check
    // is an EXPECT because ASSERT macros return void and cannot be used in a function that returns
    // a reference. The reference must not be used once the tour has ended.
    TourSlideshowView& shown() {
        EXPECT_TRUE(m_controller->window());
        return *m_controller->slideshow();
    }

    // Declared before the controller, which is handed this object, so that it is destroyed after
    // it.
    sim::SimScreens m_screens;
    // The lambda reads m_terminating each time it is called, so a test can switch the flag after
    // the controller is built.
    std::unique_ptr<PathlumeWindowController> m_controller = std::make_unique<PathlumeWindowController>(
        PathlumeWindowController::Environment{m_screens, [this] { return m_terminating; }, nullptr});
    bool m_terminating = false;
    int m_finished = 0;
    int m_closed = 0;
};

TEST_F(TourWindowTest, TheWindowIsThePictureAndTheTallestPanel) {
    // The main screen is the desktop's second display, not Qt's primary one.
    m_screens.setScreens(
        {{QStringLiteral("Built-in Display"), QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
         {QStringLiteral("Side Display"), QRectF(1440, -180, 1920, 1080), QRectF(1440, -180, 1920, 1050)}});
    // The screen rectangles count y upwards from the bottom of the first display, so the side
    // display's top edge in Qt's coordinates is 900 - (-180 + 1080) = 0.
    m_screens.setMainScreenIndex(1);
    m_controller->show(request(programPages()));
    TourWindow* window = m_controller->window();
    ASSERT_TRUE(window);
    // Centred on the whole main display: top-left (1440, 0), 1920 × 1080.
    const QRect mainDisplay(1440, 0, 1920, 1080);
    EXPECT_TRUE(mainDisplay.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();
    // Two pixels allow for integer rounding, yet still tell the whole display from its usable
    // area: that one is 30 shorter at the top, which would move the centre down by 15.
    EXPECT_LE((window->geometry().center() - mainDisplay.center()).manhattanLength(), 2);
    double tallest = 0;
    const auto pages = programPages();
    // The last page is measured with the finish title because its button shows that text instead.
    // The tallest page sets one height for the whole tour.
    for (std::size_t index = 0; index < pages.size(); ++index)
        tallest =
            std::max(tallest, TourTextPanel::measuredHeight(800, pages[index].title, pages[index].description,
                                                            index + 1 == pages.size() ? "Get Started" : "Continue"));
    EXPECT_GT(tallest, 108);
    // The picture takes 800 × 10 / 16 = 500 pixels, and the panel height is rounded up so that a
    // fraction never cuts the text: 120.3 would give 621 in all.
    EXPECT_EQ(window->size(), QSize(800, static_cast<int>(std::ceil(500 + tallest))));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(window->hasRoundCornerMask()) << "a compositor is assumed";
    TourSlideshowView& view = shown();
    EXPECT_EQ(view.textPanel()->y(), 500);
    EXPECT_TRUE(view.showsPicture());
    EXPECT_FALSE(view.backButton()->isVisible());
    EXPECT_EQ(view.closeButton()->symbolName(), QStringLiteral("checkmark"));
}

TEST_F(TourWindowTest, ALongDescriptionMakesTheWindowTallerAndTheButtonStaysInside) {
    auto pages = programPages();
    pages[2].description = QString("Trigger over 70 different actions to enable powerful workflows. ").repeated(12);
    m_controller->show(request(pages));
    TourWindow* window = m_controller->window();
    ASSERT_TRUE(window);
    // Page 0 is still showing here, so the window must have been sized for the long third page
    // from the start.
    EXPECT_GT(window->height(), 500 + 200);
    TourSlideshowView& view = shown();
    view.advance();
    view.advance();
    ASSERT_EQ(view.currentIndex(), 2);
    // Lets pending layout work run, so the button's geometry below is that of page index 2.
    QCoreApplication::processEvents();
    // A widget's own position is relative to its parent, so it is mapped to the window before
    // being compared with the window's rect.
    const QRect button(view.continueButton()->mapTo(window, QPoint(0, 0)), view.continueButton()->size());
    EXPECT_TRUE(window->rect().contains(button)) << button.y() << "+" << button.height() << " in " << window->height();
    EXPECT_GE(view.textPanel()->description()->heightForWidth(800 - 64), 13 * 8) << "the whole text, wrapped";
}

TEST_F(TourWindowTest, AnEmptyTourShowsThePlaceholder) {
    m_controller->show(request({}));
    ASSERT_TRUE(m_controller->window());
    // With no pages there is no text panel to add, which leaves the picture's height alone.
    EXPECT_EQ(m_controller->window()->size(), QSize(800, 500));
    TourSlideshowView& view = shown();
    ASSERT_TRUE(view.placeholder());
    EXPECT_FALSE(view.continueButton());
    EXPECT_FALSE(view.pageIndicator());
    bool saysSo = false;
    for (const QLabel* label : view.placeholder()->findChildren<QLabel*>())
        saysSo |= label->text() == QStringLiteral("No tour pages");
    EXPECT_TRUE(saysSo);
}

TEST_F(TourWindowTest, AOnePageTourFinishesOnReturn) {
    m_controller->show(request({page("tour-welcome", "Welcome to Tessavane", "Supercharge your Screen's Corners")}));
    TourSlideshowView& view = shown();
    // The only page is both first and last, so there is no way back and the button already carries
    // the finish title.
    EXPECT_FALSE(view.backButton()->isVisible());
    EXPECT_EQ(view.continueButton()->text(), QStringLiteral("Get Started"));
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(m_closed, 0);
    // The window is gone as soon as the key is handled, without an event loop pass, so view must
    // not be touched from here on.
    EXPECT_FALSE(m_controller->window()) << "finishing closes the window";
}

TEST_F(TourWindowTest, TheButtonsMoveThroughThePagesAndCloseNeverFinishes) {
    m_controller->show(request(programPages()));
    TourSlideshowView& view = shown();
    QTest::mouseClick(view.continueButton(), Qt::LeftButton);
    EXPECT_EQ(view.currentIndex(), 1);
    // isVisibleTo asks whether the button would show along with the view, whatever the state of
    // the windows above it.
    EXPECT_TRUE(view.backButton()->isVisibleTo(&view));
    EXPECT_EQ(view.pageIndicator()->accessibleName(), QStringLiteral("Page 2 of 5"));
    EXPECT_EQ(view.continueButton()->text(), QStringLiteral("Continue"));
    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    EXPECT_EQ(view.currentIndex(), 0);
    // Four steps go from index 0 to index 4, the last page. Closing there must still count as a
    // close, even though the button offers to finish.
    for (int step = 0; step < 4; ++step)
        view.advance();
    EXPECT_EQ(view.continueButton()->text(), QStringLiteral("Get Started"));
    QTest::mouseClick(view.closeButton(), Qt::LeftButton);
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(m_finished, 0);
    EXPECT_FALSE(m_controller->window());
}

TEST_F(TourWindowTest, ASecondShowKeepsTheFirstCallbacks) {
    m_controller->show(request(programPages()));
    TourWindow* first = m_controller->window();
    int secondCalls = 0;
    auto second = request({page("tour-zones", "Other", "Other")});
    // Both callbacks share one counter, so a call to either of the second request's callbacks is
    // noticed.
    second.onFinish = [&] { ++secondCalls; };
    second.onClose = [&] { ++secondCalls; };
    m_controller->show(std::move(second));
    EXPECT_EQ(m_controller->window(), first);
    TourSlideshowView& view = shown();
    EXPECT_EQ(view.pageIndicator()->totalPages(), 5);
    // Four steps reach the last of the five pages and the fifth finishes the tour, which runs the
    // first request's onFinish.
    for (int step = 0; step < 5; ++step)
        view.advance();
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(TourWindowTest, AWindowClosedByAnyoneElseEndsTheTourOnce) {
    m_controller->show(request(programPages()));
    m_controller->window()->close(); // as the window manager's close does
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(m_finished, 0);
    EXPECT_FALSE(m_controller->window());

    // The program's own close ends nothing; nor does a close while the program ends.
    m_controller->show(request(programPages()));
    m_controller->close();
    // m_closed stays at 1 through both the controller's own close and this terminating one, so the
    // single check below covers the two cases.
    m_terminating = true;
    m_controller->show(request(programPages()));
    m_controller->window()->close();
    EXPECT_EQ(m_closed, 1);

    // The tour's end may drop the controller, as the application delegate does.
    m_terminating = false;
    auto dropping = request(programPages());
    dropping.onClose = [this] {
        ++m_closed;
        m_controller->close();
        // This destroys the controller while its onClose call is still on the stack, so the code
        // that makes the call must not use the controller afterwards.
        m_controller.reset();
    };
    m_controller->show(std::move(dropping));
    m_controller->window()->close();
    EXPECT_EQ(m_closed, 2);
    EXPECT_FALSE(m_controller);
}

TEST_F(TourWindowTest, TheProgramsPicturesAreCompiledInAtSixteenByTen) {
    for (const TourPage& each : programPages()) {
        SCOPED_TRACE(each.imageName.toStdString());
        const auto picture = TourSlideshowView::pagePicture(each, QSize(800, 500), 1.0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), QSize(800, 500));
    }
    EXPECT_TRUE(TourSlideshowView::loadImage(QStringLiteral("tour-zones.svg"), QStringLiteral(":/resources/tour")));
    // A folder without the picture gives no image, with no fallback to the built-in folder.
    EXPECT_FALSE(TourSlideshowView::loadImage(QStringLiteral("tour-zones"), QStringLiteral(":/nowhere")));
}

TEST_F(TourWindowTest, TheDotsFollowThePage) {
    PageIndicator indicator;
    indicator.setPages(5, 1);
    EXPECT_EQ(indicator.dotWidths(), (std::vector<double>{8, 24, 8, 8, 8}));
    // Half way, the 16 pixels between a small and a wide dot are split evenly: 8 + 16 × 0.5 = 16
    // for both the dot being left and the one being reached.
    indicator.setTransition(0, 0.5);
    EXPECT_EQ(indicator.dotWidths(), (std::vector<double>{16, 16, 8, 8, 8})) << "half way from the first page";
    // The widths add up to 56 at rest and in transition alike, so with four gaps of 7 the hint
    // stays 84 wide and the row does not shift while it animates.
    EXPECT_EQ(indicator.sizeHint(), QSize(8 * 4 + 24 + 7 * 4, 8));
    EXPECT_EQ(indicator.accessibleName(), QStringLiteral("Page 2 of 5"));
}

} // namespace
} // namespace tessavane::ui
