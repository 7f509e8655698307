/*
 * Checks the Qt side of the feedback windows on the simulated desktop: symbol pictures, the toast
 * panel's text layout and shape, its placement by the controller, and the corner overlay. Some
 * tests drive a window directly. The controller tests instead register a Qt surface factory in the
 * registry, show messages through the shared controller and inspect the panel it made. That
 * factory is a local of the test, so those tests dismiss the toast and reset the registry before
 * returning.
 */
#include "core/actions/CornerAction.h"
#include "core/feedback/ToastWindowController.h"
#include "support/SimTest.h"
#include "ui/common/SymbolImages.h"
#include "ui/feedback/OverlayWindow.h"
#include "ui/feedback/ToastPanel.h"
#include "ui/shell/QtFeedbackSurfaces.h"

#include <QImage>

namespace tessavane::ui {
namespace {

class FeedbackWindowsTest : public test::SimTest {};

// Looks for one pixel more than half opaque, so a blank picture or faint antialiasing alone does
// not count. A null pixmap gives an image of no size, the loops never run and the answer is false.
bool hasInk(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 128)
                return true;
    return false;
}

TEST_F(FeedbackWindowsTest, EverySymbolTheProgramNamesHasAPicture) {
    QStringList names{"x.circle.fill", "checkmark.circle.fill", "stopwatch",
                      "party.popper",  "powerplug.fill",        "clock.fill"};
    // The names above are spelled out by hand; the actions' icons come from the catalogue, so a
    // new action without a picture fails here.
    for (const auto& action : CornerAction::catalogue())
        names << action.iconName;
    for (const QString& name : names) {
        EXPECT_TRUE(SymbolImages::has(name)) << name.toStdString();
        EXPECT_TRUE(hasInk(SymbolImages::pixmap(name, 32, Qt::white))) << name.toStdString();
    }
    // An unknown name must yield a null pixmap, which shows that the checks above can fail.
    EXPECT_FALSE(SymbolImages::has("no.such.symbol"));
    EXPECT_TRUE(SymbolImages::pixmap("no.such.symbol", 16, Qt::black).isNull());
}

TEST_F(FeedbackWindowsTest, ToastPanelFloatsWithoutFocusAndWrapsBetweenWordsOnlyBeyond300) {
    ToastPanel panel(sim().screens());
    const Qt::WindowFlags flags = panel.windowFlags();
    for (auto flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags.testFlag(flag));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(panel.size(), QSizeF(300, 50));

    panel.setContent("Copied", "x.circle.fill");
    // The height of a single line beside the same icon, against which the later messages are
    // measured.
    const QSizeF oneLine = panel.fittingSize(775);
    // A short message stays on one line, however it could be broken (it once came out as "Wi-" and "Fi").
    panel.setContent("Failed to toggle Wi-Fi", "x.circle.fill");
    const QSizeF wifi = panel.fittingSize(775);
    EXPECT_EQ(panel.shownText(), "Failed to toggle Wi-Fi");
    EXPECT_EQ(wifi.height(), oneLine.height());
    EXPECT_GT(wifi.width(), oneLine.width());
    EXPECT_LT(wifi.width(), 300);

    const QString words = "A long message that certainly needs more than one line to be read, and then a few more";
    panel.setContent(words, "x.circle.fill");
    const QSizeF wrapped = panel.fittingSize(775);
    const QStringList lines = panel.shownText().split('\n');
    EXPECT_GT(lines.size(), 1);
    // Joining with one space restores the message only if each break replaced exactly one space; a
    // split word or a lost character would differ.
    EXPECT_EQ(lines.join(' '), words) << "broken between words, nothing cut";
    EXPECT_LE(wrapped.width(), 300);
    EXPECT_GT(wrapped.height(), oneLine.height());

    panel.setContent("first line\nsecond line", "");
    EXPECT_EQ(panel.shownText(), "first line\nsecond line") << "the message's own line breaks stay";

    // Cut to its rounded shape, so that without a compositor no black corner shows.
    panel.setContent("Year Progress: 95.9% - 350 / 365", "clock.fill");
    panel.setSize(panel.fittingSize(775));
    panel.show();
    const QRect frame = panel.rect();
    // One pixel in from two opposite corners lies outside the mask, while the centre and a point
    // just under the middle of the top edge lie inside: only the corners are cut away.
    EXPECT_FALSE(panel.mask().contains(frame.topLeft() + QPoint(1, 1)));
    EXPECT_FALSE(panel.mask().contains(frame.bottomRight() - QPoint(1, 1)));
    EXPECT_TRUE(panel.mask().contains(frame.center()));
    EXPECT_TRUE(panel.mask().contains(QPoint(frame.center().x(), 1)));
}

TEST_F(FeedbackWindowsTest, AToastTooLongForTheScreenIsCutWithAnEllipsisAndFitsTheVisibleFrame) {
    QtFeedbackSurfaces surfaces(sim().screens());
    // Registered before the controller is first asked for a panel here, so that the panel is a
    // real ToastPanel and the casts below succeed.
    Registry::instance().provide<FeedbackSurfaceFactory>(&surfaces);
    sim().userDefaults().set("showToastNotifications", true);
    auto& controller = ToastWindowController::shared();
    QStringList output;
    for (int i = 1; i <= 400; ++i)
        output << QString("line %1 of a failing command's output").arg(i);
    // Three ways to be too long: 400 separate lines, one word of 5,000 characters without a space
    // to break at, and five million characters of short words.
    const QString messages[] = {
        output.join('\n'), QString(5000, 'x'), // one word wider than any line
        QString("word ").repeated(1'000'000),  // far more than could ever be laid out
    };
    for (const QString& message : messages) {
        controller.show(message, "x.circle.fill");
        auto* panel = dynamic_cast<ToastPanel*>(controller.panel());
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->shownText().endsWith(QChar(0x2026))) << panel->shownText().right(40).toStdString();
        // The cut affects only what is shown; the panel still holds the whole message.
        EXPECT_EQ(panel->message(), message);
        // The visible frame runs from 25 (below the menu bar) to 900, top-down; the notice sits 100 above its bottom.
        const QRect geometry = panel->geometry();
        EXPECT_GE(geometry.top(), 25);
        // QRect's bottom() is the last row inside, one less than top plus height, so the edge
        // itself is bottom() + 1: 900 - 100 = 800.
        EXPECT_EQ(geometry.bottom() + 1, 800);
        EXPECT_GT(geometry.height(), 400) << "cut only where the frame ends";
        EXPECT_LE(geometry.width(), 300);
    }
    // The output's first lines are shown as they are.
    controller.show(output.join('\n'), "x.circle.fill");
    const QStringList shown = dynamic_cast<ToastPanel*>(controller.panel())->shownText().split('\n');
    // The ellipsis stands at the end of the shown text, so with more than 20 lines it cannot fall
    // among the 20 compared next.
    ASSERT_GT(shown.size(), 20);
    EXPECT_EQ(shown.mid(0, 20), output.mid(0, 20));
    controller.dismiss(0, true);
    Registry::instance().reset(); // releases the panel while the factory is still here
}

TEST_F(FeedbackWindowsTest, ControllerPlacesTheQtPanelAboveTheBottomOfTheMainScreen) {
    QtFeedbackSurfaces surfaces(sim().screens());
    Registry::instance().provide<FeedbackSurfaceFactory>(&surfaces);
    sim().userDefaults().set("showToastNotifications", true);
    auto& controller = ToastWindowController::shared();
    controller.show("Copied", "doc.on.clipboard");
    auto* panel = dynamic_cast<ToastPanel*>(controller.panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->message(), "Copied");
    // The simulated display is 1440 × 900 with a 25-point bar at the top; the bottom-left flip puts the panel's top
    // edge at 900 - 100 - height.
    const QRect geometry = panel->geometry();
    // Centred on 1440 / 2 = 720, with the half width rounded down: a panel 101 wide starts at 720
    // - 50 = 670.
    EXPECT_EQ(geometry.x(), 720 - geometry.width() / 2);
    EXPECT_EQ(geometry.y(), 900 - 100 - geometry.height());
    controller.dismiss(0, true);
    Registry::instance().reset(); // releases the panel while the factory is still here
}

TEST_F(FeedbackWindowsTest, OverlayIsClickThroughAndCoversExactlyItsRectangle) {
    OverlayWindow overlay(sim().screens());
    EXPECT_TRUE(overlay.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(overlay.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    overlay.setFrame(QRectF(-35, 865, 70, 70)); // the top-left corner's square, half off the display
    // The frame is given from the bottom left and its top edge is at 865 + 70 = 935, so counted
    // from the top of the 900-high display it starts at 900 - 935 = -35. The negative position
    // must survive, not be pushed back onto the display.
    EXPECT_EQ(overlay.geometry(), QRect(-35, -35, 70, 70));

    overlay.setColor(settings::OverlayColor::purple);
    const QImage image = overlay.grab().toImage();
    const QColor purple = OverlayWindow::colorOf(settings::OverlayColor::purple);
    // Halfway down the left edge, where the colour is opaque; the centre of the 70 × 70 square is
    // sampled next.
    const QColor edge = image.pixelColor(0, 35);
    const QColor middle = image.pixelColor(35, 35);
    // rgb() leaves the alpha out, so opacity is checked separately.
    EXPECT_EQ(edge.rgb(), purple.rgb());
    EXPECT_EQ(edge.alpha(), 255);
    // Alpha is stored in steps of 1/255, so 0.3 cannot be met exactly; 0.02 allows about five
    // steps.
    EXPECT_NEAR(middle.alphaF(), 0.3, 0.02);
}

} // namespace
} // namespace tessavane::ui
