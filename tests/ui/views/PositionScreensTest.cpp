/*
 * Checks the corner and the zone screen, which both draw a 16 : 9 picture of the desktop with
 * buttons on it. The tests put action sets in the store, build and show a view, then compare
 * button positions, texts and colours with the model's state. Clicks are followed to their effect:
 * a cleared assignment with its fade, a conflict alert for a corner the desktop has taken, or an
 * action picker over the screen. One placement helper serves both screens, whatever positions
 * their previews have.
 */
#include "support/PositionScreenTest.h"
#include "support/SimSheetServices.h"
#include "ui/common/SymbolImages.h"
#include "ui/views/ActionPickerDialog.h"
#include "ui/views/ActionPickerRow.h"
#include "ui/views/ClearActionButton.h"
#include "ui/views/CornerView.h"
#include "ui/views/HotCornerWarningRow.h"
#include "ui/views/PositionPreview.h"
#include "ui/views/ZoneView.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

namespace tessavane::ui {
namespace {

using C = CornerPosition::Corner;

// Fixed colours, so the wallpaper choice and the symbol colours do not depend on the desktop's
// theme.
QPalette lightPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(246, 246, 248));
    palette.setColor(QPalette::WindowText, QColor(28, 28, 30));
    return palette;
}

QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 44));
    palette.setColor(QPalette::WindowText, QColor(242, 242, 247));
    return palette;
}

class PositionScreensTest : public test::PositionScreenTest {
protected:
    std::unique_ptr<CornerView> cornerView(QSize size) {
        auto view = std::make_unique<CornerView>(makeCorners());
        showAt(*view, size);
        return view;
    }
    std::unique_ptr<ZoneView> zoneView(QSize size) {
        auto view = std::make_unique<ZoneView>(makeZones());
        showAt(*view, size);
        return view;
    }
    static void showAt(QWidget& view, QSize size) {
        view.setPalette(lightPalette());
        view.resize(size);
        view.show();
        QApplication::processEvents();
    }
    /// The picture keeps 16 : 9, lies wholly in its widget, and each button lies in the picture at its place.
    static void expectButtonsInPlace(const PositionPreview& preview, const char* window) {
        const QRect picture = preview.pictureRect();
        SCOPED_TRACE(window);
        // Whole-pixel sides miss the ratio slightly: 1000 by 563 gives 1.776 for 1.778, well
        // within 0.02.
        EXPECT_NEAR(double(picture.width()) / picture.height(), 16.0 / 9.0, 0.02);
        EXPECT_TRUE(preview.rect().contains(picture));
        // visibleRegion() leaves out what a parent clips, so a picture cut off by a window too
        // small for it fails here although it fits its own widget.
        EXPECT_TRUE(preview.visibleRegion().contains(picture));
        for (auto position : CornerPosition::allPositions) {
            const QPushButton* button = preview.button(position);
            // The corner and the zone preview go through the same loop; a position without a
            // button in the preview at hand is passed over.
            if (!button)
                continue;
            const QRect b = button->geometry();
            EXPECT_TRUE(picture.contains(b)) << button->text().toStdString();
            // QRect::right() and bottom() name the last pixel inside, on both rectangles alike, so
            // the offset cancels: a picture ending at 99 and a button ending at 91 give a gap of
            // 8.
            const int left = b.left() - picture.left(), right = picture.right() - b.right();
            const int top = b.top() - picture.top(), bottom = picture.bottom() - b.bottom();
            switch (position) {
            case C::topLeft:
                EXPECT_EQ(QPoint(left, top), QPoint(8, 8));
                break;
            case C::topRight:
                EXPECT_EQ(QPoint(right, top), QPoint(8, 8));
                break;
            case C::bottomLeft:
                EXPECT_EQ(QPoint(left, bottom), QPoint(8, 8));
                break;
            case C::bottomRight:
                EXPECT_EQ(QPoint(right, bottom), QPoint(8, 8));
                break;
            case C::top:
                EXPECT_EQ(top, 8);
                // Centred, up to the odd pixel that cannot be split: gaps of 100 and 101 pass.
                EXPECT_LE(std::abs(left - right), 1);
                break;
            case C::bottom:
                EXPECT_EQ(bottom, 8);
                EXPECT_LE(std::abs(left - right), 1);
                break;
            case C::left:
                EXPECT_EQ(left, 8);
                EXPECT_LE(std::abs(top - bottom), 1);
                break;
            case C::right:
                EXPECT_EQ(right, 8);
                EXPECT_LE(std::abs(top - bottom), 1);
                break;
            }
            if (const ClearActionButton* clear = preview.clearButton(position); clear && clear->isVisible()) {
                // symbolRect() is relative to the clear button; moving it by pos() brings it into
                // the coordinates of the action button. It must stick out 5 pixels to the right
                // and 5 above the button's corner, as y grows downwards.
                const QRect symbol = ClearActionButton::symbolRect().translated(clear->pos());
                EXPECT_EQ(symbol.topRight(), b.topRight() + QPoint(5, -5)) << "on the button's top-trailing corner";
            }
        }
    }
};

TEST_F(PositionScreensTest, ClearButtonTurnsPrimaryWhileHoveredShowsItsTooltipAndRunsOncePerClick) {
    int runs = 0;
    ClearActionButton button([&] { ++runs; });
    button.setPalette(lightPalette());
    EXPECT_EQ(button.toolTip(), "Clear Action");
    EXPECT_EQ(button.size(), QSize(19, 19));
    const QColor secondary = button.symbolColor();
    // Translucent while idle, so it cannot equal the opaque WindowText colour expected under the
    // pointer.
    EXPECT_LT(secondary.alphaF(), 1.0);
    // Sent by hand, since the button is not shown and no real pointer is over it.
    QEnterEvent enter(QPointF(8, 8), QPointF(8, 8), QPointF(8, 8));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(button.symbolColor(), lightPalette().color(QPalette::WindowText));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(button.symbolColor(), secondary);
    button.click();
    button.click();
    EXPECT_EQ(runs, 2);
    // The symbols these screens (and their toolbar, once it is shown) name.
    for (const char* name :
         {"xmark.circle.fill", "exclamationmark.triangle.fill", "plus", "slider.horizontal.3", "doc.badge.gearshape"})
        EXPECT_TRUE(SymbolImages::has(name)) << name;
}

TEST_F(PositionScreensTest, CornerButtonsSitInThePicturesCornersInAWideAndAShortWindow) {
    auto set = test::makeSet("global");
    // The long folder name makes for a long label; its button still has to stay inside the picture
    // and keep its distance from the right edge.
    set.corners.topRight = {"openFolder", "/Users/me/a folder with a rather long name indeed"};
    set.corners.bottomLeft = {"lockScreen", {}};
    useSets({set});
    auto view = cornerView({1400, 760});
    expectButtonsInPlace(*view->preview(), "wide");
    EXPECT_LT(view->preview()->pictureRect().height(), view->preview()->height() + 1);
    // Full width at 16 : 9 would need about 562 pixels of height, more than the window's 430, so
    // the height sets the scale.
    view->resize(1000, 430);
    QApplication::processEvents();
    const QRect picture = view->preview()->pictureRect();
    EXPECT_LT(picture.width(), view->preview()->width()) << "the height limits the picture";
    expectButtonsInPlace(*view->preview(), "short");
    EXPECT_TRUE(view->rect().contains(view->preview()->geometry()));
}

TEST_F(PositionScreensTest, ZoneCardsSitOnTheEdgeMiddlesInAWideAndAShortWindow) {
    auto set = test::makeSet("global");
    set.zones.left = {"openFolder", "/Users/me/projects"};
    useSets({set});
    auto view = zoneView({1400, 760});
    expectButtonsInPlace(*view->preview(), "wide");
    // The left zone has an action to clear and the top one has none. The visible clear button also
    // makes the helper check its place, which it skips for hidden ones.
    EXPECT_TRUE(view->preview()->clearButton(C::left)->isVisible());
    EXPECT_FALSE(view->preview()->clearButton(C::top)->isVisible());
    view->resize(900, 400);
    QApplication::processEvents();
    expectButtonsInPlace(*view->preview(), "short");
}

TEST_F(PositionScreensTest, TheWarningRowShowsOnlyWhileACornerIsTakenAndATakenCornerAlerts) {
    auto view = cornerView({1200, 700});
    EXPECT_FALSE(view->warningRow()->isVisible());
    takeTopLeftByGnome(); // announced by the desktop: redrawn at once
    QApplication::processEvents();
    EXPECT_TRUE(view->warningRow()->isVisible());
    QPushButton* topLeft = view->preview()->button(C::topLeft);
    EXPECT_EQ(topLeft->text(), "GNOME: Activities Overview");
    EXPECT_FALSE(topLeft->icon().isNull());
    // A taken corner offers nothing to clear, as its label now names what the desktop does there.
    EXPECT_FALSE(view->preview()->clearButton(C::topLeft)->isVisible());

    topLeft->click();
    QMessageBox* alert = view->conflictAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->text(), "Hot Corner Taken by the Desktop");
    EXPECT_TRUE(alert->informativeText().contains(
        QStringLiteral("Activities Overview in GNOME's hot corners.\n\nTo configure and use this corner in Tessavane, "
                       "please switch it off in Settings \u203a Multitasking \u203a Hot Corner.")))
        << alert->informativeText().toStdString();
    EXPECT_TRUE(pickerRequests.empty());
    QAbstractButton* open = nullptr;
    for (QAbstractButton* button : alert->buttons())
        if (button->text() == "Open Settings")
            open = button;
    ASSERT_TRUE(open);
    open->click();
    ASSERT_EQ(sim().launcher().openedUrls().size(), 1u);
    EXPECT_FALSE(view->model().showConflictAlert());

    view->warningRow()->settingsButton()->click();
    EXPECT_EQ(sim().launcher().openedUrls().size(), 2u);
    // No processEvents() follows, unlike after the corner was taken: the row must be gone when the
    // setter returns.
    sim().preferenceDomains().setDesktopHotCorners({});
    EXPECT_FALSE(view->warningRow()->isVisible()) << "the publication redraws at once";
}

TEST_F(PositionScreensTest, APaletteChangeSwapsTheWallpaperAtOnce) {
    auto corners = cornerView({1000, 600});
    auto zones = zoneView({1000, 600});
    for (PositionPreview* preview : {corners->preview(), zones->preview()}) {
        EXPECT_EQ(preview->wallpaperName(), "ClassicWallpaperLight");
        // Four pixels below the picture's top edge at mid-width: buttons keep 8 pixels off the
        // edge, so even the top zone's card does not cover the sampled sky.
        const QPoint sky = preview->pictureRect().topLeft() + QPoint(preview->pictureRect().width() / 2, 4);
        const int lightSky = preview->grab().toImage().pixelColor(sky).lightness();
        // The palette is set on the window, reaches the preview by inheritance, and has to swap
        // the wallpaper before the call returns, since no events are handled in between.
        preview->window()->setPalette(darkPalette());
        EXPECT_EQ(preview->wallpaperName(), "ClassicWallpaperDark");
        const int darkSky = preview->grab().toImage().pixelColor(sky).lightness();
        EXPECT_LT(darkSky + 60, lightSky);
        EXPECT_TRUE(PositionPreview::hasWallpaper("ClassicWallpaperLight"));
        EXPECT_TRUE(PositionPreview::hasWallpaper("ClassicWallpaperDark"));
    }
}

TEST_F(PositionScreensTest, ClearingFadesTheOldCardOutOver150MillisecondsEasingInAndOut) {
    auto set = test::makeSet("global");
    set.zones.bottom = {"openFolder", "/Users/me/projects"};
    useSets({set});
    auto view = zoneView({1000, 600});
    PositionPreview* preview = view->preview();
    EXPECT_EQ(preview->button(C::bottom)->text(), "Open Projects Folder");
    // The store and the button change within the click; a separate widget with the old look fades
    // out while the new state is already in place.
    preview->clearButton(C::bottom)->click();

    EXPECT_EQ(store().actionSets.get()[0].zones.bottom, ActionAssignment{});
    EXPECT_EQ(preview->button(C::bottom)->text(), "Do Nothing");
    EXPECT_FALSE(preview->clearButton(C::bottom)->isVisible());
    QPropertyAnimation* animation = preview->clearAnimation();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->duration(), 150);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    const QEasingCurve curve = animation->easingCurve();
    // A linear fade would give 0.25 and 0.75 at the outer two points and fail both.
    EXPECT_LT(curve.valueForProgress(0.25), 0.2) << "slow at the start";
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.5, 0.01);
    EXPECT_GT(curve.valueForProgress(0.75), 0.8) << "slow at the end";
    // The animation is a child of the widget that shows the old card and is deleted with it, so
    // neither pointer may be used once the fade has ended.
    QWidget* ghost = qobject_cast<QWidget*>(animation->parent());
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->isVisible());
    // Half of 150 ms. The clock is set by hand and no event loop runs in between, so real time
    // adds nothing.
    animation->setCurrentTime(75);
    EXPECT_NEAR(animation->currentValue().toDouble(), 0.5, 0.01);
    QPointer<QWidget> watched(ghost);
    animation->setCurrentTime(150);
    // Deferred deletion waits for an event loop, which the test body does not run; it is carried
    // out here, and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched) << "the old look is gone when the fade ends";
}

TEST_F(PositionScreensTest, WithoutSetsBothScreensShowTheEmptyStateAndNoButtons) {
    useConfig(R"({"actionSets":[]})");
    auto corners = cornerView({1000, 600});
    auto zones = zoneView({1000, 600});
    for (PositionPreview* preview : {corners->preview(), zones->preview()}) {
        EXPECT_EQ(preview->emptyMessage(), "No Action Sets");
        // Buttons may exist in the empty state but must be hidden; positions a preview does not
        // serve give null.
        for (auto position : CornerPosition::allPositions)
            if (preview->button(position)) {
                EXPECT_FALSE(preview->button(position)->isVisible());
                EXPECT_FALSE(preview->clearButton(position)->isVisible());
            }
    }
}

TEST_F(PositionScreensTest, AClickOpensTheActionPickerForThatPositionOverTheScreenAndItsEndClosesTheSheet) {
    // Declared before the two views, so it is still there when they and their child dialogs are
    // destroyed.
    const SheetServices services = test::simSheetServices(sim());
    auto corners = cornerView(QSize(900, 600));
    auto zones = zoneView(QSize(900, 600));
    openActionPickerOnRequest(corners->model(), corners.get(), services, sim().keyEvents());
    openActionPickerOnRequest(zones->model(), zones.get(), services, sim().keyEvents());
    corners->preview()->button(C::bottomLeft)->click();
    zones->preview()->button(C::left)->click();
    const auto cornerPickers = corners->findChildren<ActionPickerDialog*>();
    const auto zonePickers = zones->findChildren<ActionPickerDialog*>();
    ASSERT_EQ(cornerPickers.size(), 1);
    ASSERT_EQ(zonePickers.size(), 1);
    EXPECT_EQ(cornerPickers.front()->model().corner(), C::bottomLeft);
    EXPECT_EQ(zonePickers.front()->model().corner(), C::left);
    EXPECT_EQ(cornerPickers.front()->model().actionSetID(), QStringLiteral("global"));
    EXPECT_TRUE(cornerPickers.front()->isVisible());
    EXPECT_EQ(cornerPickers.front()->windowModality(), Qt::WindowModal);

    // The picker's end, by Escape or by Done, reaches the screen, which redraws without its sheet.
    EXPECT_TRUE(corners->model().showModal());
    EXPECT_TRUE(zones->model().showModal());
    int cornerChanges = 0;
    // Counting starts after the picker has opened, so the one change expected is its closing
    // alone.
    const auto watch = corners->model().onChange([&cornerChanges] { ++cornerChanges; });
    QTest::keyClick(cornerPickers.front(), Qt::Key_Escape);
    EXPECT_FALSE(corners->model().showModal());
    EXPECT_EQ(cornerChanges, 1);
    // The row is found by its action's id; the screen's title for the left zone shows afterwards
    // that the choice got through.
    for (ActionPickerRow* row : zonePickers.front()->rows())
        if (row->action().id == "lockScreen")
            row->click();
    zonePickers.front()->doneButton()->click();
    EXPECT_FALSE(zones->model().showModal());
    EXPECT_EQ(zones->model().title(C::left), "Lock Screen");
    // Closing does not delete a picker on the spot. Once this has run, the corner picker is gone
    // and its pointer in the list above must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(corners->findChildren<ActionPickerDialog*>().isEmpty());
}

} // namespace
} // namespace tessavane::ui
