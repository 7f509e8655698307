// The tray icon's menu as Qt shows it, built offscreen from the menu model (offscreen has no tray host, so the icon
// itself never appears).
#include "platform/linux/LinuxTrayIcon.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "support/EventLoopWaits.h"
#include "support/RecordingConsole.h"
#include "ui/common/TrayIconPicture.h"

#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using platform::MenuEntry;

QStringList titles(const QMenu& menu) {
    QStringList result;
    for (const QAction* action : menu.actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

TEST(LinuxTrayIcon, BuildsTheMenuAfreshAtEachOpeningAndRunsCommandsAfterIt) {
    LinuxClock clock;
    LinuxMainQueue queue(clock);
    testing::RecordingConsole console;
    LinuxTrayIcon tray(queue, console);
    QStringList drawn;
    tray.setSymbolIcons([&](const QString& name) {
        drawn << name;
        return QIcon();
    });
    int opening = 0;
    bool ran = false;
    tray.setMenu([&] {
        ++opening;
        auto taken = MenuEntry::command(QStringLiteral("Bottom Right (KDE Plasma: Lock Screen)"), [] {});
        taken.enabled = false;
        auto quit = MenuEntry::command(QStringLiteral("Quit"), [] {});
        quit.shortcut = QStringLiteral("Ctrl+Q");
        return platform::MenuModel{
            MenuEntry::submenu(QStringLiteral("Corners"), {MenuEntry::command(
                                                               QStringLiteral("Top Left"), [&] { ran = true; },
                                                               QStringLiteral("inset.filled.topleft.rectangle")),
                                                           taken}),
            MenuEntry::separator(), quit, MenuEntry::command(QStringLiteral("Opening %1").arg(opening), nullptr)};
    });
    tray.show(); // offscreen: no tray
    EXPECT_EQ(console.lines().size(), 1);

    QMenu* menu = tray.menuWidget();
    ASSERT_NE(menu, nullptr);
    for (int open = 1; open <= 2; ++open) {
        emit menu->aboutToShow();
        EXPECT_EQ(titles(*menu), (QStringList{"Corners", "-", "Quit", QStringLiteral("Opening %1").arg(open)}));
        // The submenu of the earlier opening is gone.
        EXPECT_EQ(menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }
    const QMenu* corners = menu->actions()[0]->menu();
    ASSERT_NE(corners, nullptr);
    EXPECT_EQ(titles(*corners), (QStringList{"Top Left", "Bottom Right (KDE Plasma: Lock Screen)"}));
    EXPECT_TRUE(corners->actions()[0]->isEnabled());
    EXPECT_FALSE(corners->actions()[1]->isEnabled());
    EXPECT_EQ(menu->actions()[2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_TRUE(drawn.contains(QStringLiteral("inset.filled.topleft.rectangle")));

    corners->actions()[0]->trigger();
    EXPECT_FALSE(ran); // not while the menu closes
    EXPECT_TRUE(testing::waitUntil([&] { return ran; }, 1000));
    menu->actions()[3]->trigger(); // no action: nothing happens
}

double luminance(QColor color) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

/// The picture laid on a panel of the colour: how many of its pixels differ from the panel by a contrast of 3:1.
int pixelsStandingOut(const QPixmap& picture, QColor panel) {
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(panel);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, picture);
    painter.end();
    const double panelLuminance = luminance(panel);
    int standing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double own = luminance(QColor(image.pixel(x, y)));
            standing += (std::max(own, panelLuminance) + 0.05) / (std::min(own, panelLuminance) + 0.05) >= 3.0;
        }
    return standing;
}

TEST(TrayIconPicture, ReadsOnLightAndDarkPanelsAndTakesTheTraysForeground) {
    const QString symbol = QStringLiteral("rectangle.3.group");
    const QPixmap twoTone = ui::trayIconPixmap(symbol, std::nullopt, 22);
    ASSERT_EQ(twoTone.size(), QSize(22, 22));
    // A light panel, a dark one and the mid grey between them: the symbol's outline stands out on each.
    for (const QColor panel :
         {QColor(255, 255, 255), QColor(242, 242, 242), QColor(128, 128, 128), QColor(28, 28, 30), QColor(0, 0, 0)})
        EXPECT_GE(pixelsStandingOut(twoTone, panel), 60) << panel.name().toStdString();
    // The symbol in one colour, as the program's text draws it, fades into a panel of a like colour.
    const QPixmap textColoured = ui::trayIconPixmap(symbol, QColor(242, 242, 247), 22);
    EXPECT_LT(pixelsStandingOut(textColoured, QColor(242, 242, 242)), 5);

    // The tray's own colour: every solid pixel is of it, and nothing else is drawn.
    const QImage inForeground =
        ui::trayIconPixmap(symbol, QColor(200, 40, 40), 22).toImage().convertToFormat(QImage::Format_ARGB32);
    int solid = 0;
    for (int y = 0; y < inForeground.height(); ++y)
        for (int x = 0; x < inForeground.width(); ++x) {
            const QColor pixel = QColor::fromRgba(inForeground.pixel(x, y));
            if (pixel.alpha() < 255)
                continue;
            ++solid;
            EXPECT_EQ(pixel.rgb(), qRgb(200, 40, 40));
        }
    EXPECT_GT(solid, 30);

    const QIcon icon = ui::trayIconPicture(symbol, std::nullopt);
    for (const QSize size : {QSize(16, 16), QSize(22, 22), QSize(48, 48)})
        EXPECT_TRUE(icon.availableSizes().contains(size)) << size.width();
    EXPECT_TRUE(ui::trayIconPicture(QStringLiteral("no.such.symbol"), std::nullopt).isNull());
}

} // namespace
} // namespace tessavane::desktop
