#include "core/engine/CornerAction.h"
#include "core/feedback/ToastWindowController.h"
#include "support/SimTest.h"
#include "ui/common/SymbolImages.h"
#include "ui/feedback/OverlayWindow.h"
#include "ui/feedback/QtFeedbackSurfaces.h"
#include "ui/feedback/ToastPanel.h"

#include <QImage>

namespace tessavane::ui {
namespace {

class FeedbackWindowsTest : public test::SimTest {};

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
    for (const auto& action : CornerAction::catalogue())
        names << action.iconName;
    for (const QString& name : names) {
        EXPECT_TRUE(SymbolImages::has(name)) << name.toStdString();
        EXPECT_TRUE(hasInk(SymbolImages::pixmap(name, 32, Qt::white))) << name.toStdString();
    }
    EXPECT_FALSE(SymbolImages::has("no.such.symbol"));
    EXPECT_TRUE(SymbolImages::pixmap("no.such.symbol", 16, Qt::black).isNull());
}

TEST_F(FeedbackWindowsTest, ToastPanelFloatsWithoutFocusAndWrapsWithin300) {
    ToastPanel panel;
    const Qt::WindowFlags flags = panel.windowFlags();
    for (auto flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags.testFlag(flag));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(panel.size(), QSizeF(300, 50));

    panel.setContent("Copied", "doc.on.clipboard");
    const QSizeF shortSize = panel.fittingSize();
    EXPECT_LT(shortSize.width(), 300);
    panel.setContent(QString("A long message that certainly needs more than one line to be read. ").repeated(3),
                     "x.circle.fill");
    const QSizeF longSize = panel.fittingSize();
    EXPECT_LE(longSize.width(), 300);
    EXPECT_GT(longSize.height(), shortSize.height());
}

TEST_F(FeedbackWindowsTest, ControllerPlacesTheQtPanelAboveTheBottomOfTheMainScreen) {
    QtFeedbackSurfaces surfaces;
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
    EXPECT_EQ(geometry.x(), 720 - geometry.width() / 2);
    EXPECT_EQ(geometry.y(), 900 - 100 - geometry.height());
    controller.dismiss(0, true);
    Registry::instance().reset(); // releases the panel while the factory is still here
}

TEST_F(FeedbackWindowsTest, OverlayIsClickThroughAndCoversExactlyItsRectangle) {
    OverlayWindow overlay;
    EXPECT_TRUE(overlay.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(overlay.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    overlay.setFrame(QRectF(-35, 865, 70, 70)); // the top-left corner's square, half off the display
    EXPECT_EQ(overlay.geometry(), QRect(-35, -35, 70, 70));

    overlay.setColor(settings::OverlayColor::purple);
    const QImage image = overlay.grab().toImage();
    const QColor purple = OverlayWindow::colorOf(settings::OverlayColor::purple);
    const QColor edge = image.pixelColor(0, 35);
    const QColor middle = image.pixelColor(35, 35);
    EXPECT_EQ(edge.rgb(), purple.rgb());
    EXPECT_EQ(edge.alpha(), 255);
    EXPECT_NEAR(middle.alphaF(), 0.3, 0.02);
}

} // namespace
} // namespace tessavane::ui
