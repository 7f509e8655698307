// The picture of the tray menu, for the documentation.
#include "render_tray_menu.h"

#include "render_common.h"

#include "core/app/TrayMenu.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "platform/sim/SimPlatform.h"
#include "ui/common/TrayIconPicture.h"
#include "ui/shell/MenuBuilder.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <iterator>
#include <optional>

namespace {

using namespace tessavane;

// Fixed colours keep the picture independent of the theme of the desktop it is made on.
QPalette menuPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(246, 246, 248));
    palette.setColor(QPalette::WindowText, QColor(28, 28, 30));
    palette.setColor(QPalette::Button, QColor(252, 252, 253));
    palette.setColor(QPalette::ButtonText, QColor(28, 28, 30));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Text, QColor(28, 28, 30));
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, QColor(230, 230, 235));
    palette.setColor(QPalette::Mid, QColor(200, 200, 205));
    palette.setColor(QPalette::Dark, QColor(160, 160, 166));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(10, 122, 255));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    // The calls above set a role for every colour group, the disabled one included, so these three
    // have to come after them or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(160, 160, 166));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(160, 160, 166));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(160, 160, 166));
    return palette;
}

// Returns the first entry that has a submenu and exactly this text; a plain entry with the same
// title is passed over. Null when there is none, which renderTrayMenu counts as failure.
QMenu* submenuOf(QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

/// Lays the menu out as it pops up, with the entry highlighted, and returns it drawn.
QImage shot(QMenu& menu, QAction* highlighted = nullptr) {
    // popup() returns at once, unlike exec(), and gives the menu its size and row positions; the
    // events are then run so that it is ready to be painted.
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    if (highlighted)
        menu.setActiveAction(highlighted);
    QImage image(menu.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    menu.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // Hidden again, so that the next menu is drawn with none left open.
    menu.hide();
    return image;
}

} // namespace

bool renderTrayMenu(sim::SimPlatform& platform, const QDir& folder) {
    const QPalette previousPalette = QApplication::palette();
    // The menus are windows of their own, which take the application's palette rather than their parent's.
    QApplication::setPalette(menuPalette());
    // As GNOME has it: its own hot corner takes the top left.
    platform.preferenceDomains().setDesktopHotCorners({gnomeHotCorner()});
    // The hot corner, the action set and the favourites all go in before fillMenu reads the tray's
    // content below, or the menu would be built without them.
    ActionSetManager::shared().actionSets.set({exampleActionSet(QStringLiteral("createNote"))});
    platform.userDefaults().set(QStringLiteral("favoriteActionIDs"),
                                platform::PropertyValue::Dictionary{{QStringLiteral("lockScreen"), "lockScreen"},
                                                                    {QStringLiteral("centerWindow"), "centerWindow"},
                                                                    {QStringLiteral("createNote"), "createNote"}});

    // The two empty callbacks suffice, as the entries are only drawn here and not triggered.
    const TrayMenu tray({platform.runningApplications(), platform.launcher(), platform.userDefaults(),
                         ActionSetManager::shared(), SystemHotCornersManager::shared(), [] {}, [] {},
                         actions::ActionContext::shared()});
    QMenu menu;
    ui::fillMenu(menu, tray.content());
    QMenu* corners = submenuOf(menu, QStringLiteral("Corners"));
    QMenu* favorites = submenuOf(menu, QStringLiteral("Favorites"));
    // A missing submenu skips the drawing but does not return early, because the settings changed
    // above still have to be undone at the end.
    bool ok = corners && favorites;
    if (ok) {
        // The menu with Corners open beside it, and a little further on, the menu's Favorites.
        const QImage top = shot(menu, corners->menuAction());
        // The row positions are read after shot() has popped the menu up and laid it out. They are
        // relative to the menu's top, so the margin is added when drawing.
        const int cornersRow = menu.actionGeometry(corners->menuAction()).top();
        const int favoritesRow = menu.actionGeometry(favorites->menuAction()).top();
        const QImage cornersImage = shot(*corners);
        const QImage favoritesImage = shot(*favorites);
        const int margin = 16;
        const int gap = 24;
        // With pictures 200, 220 and 180 wide this is 16 + 200 + 220 + 24 + 180 + 16 = 656.
        // Favorites then starts at 458 and ends at 638, which leaves 18 on the right rather than
        // 16, as the overlap of 2 below is not taken off.
        const int width = margin + top.width() + cornersImage.width() + gap + favoritesImage.width() + margin;
        // The lowest of the three bottoms decides. A menu 400 high, Corners 300 high at row 60 and
        // Favorites 350 high at row 90 end at 400, 360 and 440, so the picture is 440 + 2 * 16 =
        // 472 high.
        const int height =
            margin +
            std::max({top.height(), cornersRow + cornersImage.height(), favoritesRow + favoritesImage.height()}) +
            margin;
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(214, 218, 226));
        QPainter painter(&image);
        painter.drawImage(margin, margin, top);
        // Overlaps the menu by two pixels, so that the submenu joins its edge without a gap.
        const int cornersX = margin + top.width() - 2;
        painter.drawImage(cornersX, margin + cornersRow, cornersImage);
        const int favoritesX = cornersX + cornersImage.width() + gap;
        painter.drawImage(favoritesX, margin + favoritesRow, favoritesImage);
        // Named, since it stands apart from the entry that opens it.
        painter.setPen(QColor(90, 90, 96));
        painter.setFont(menu.font());
        // The rectangle ends four pixels above the Favorites picture and the text sits at its
        // bottom, so the caption stays just over the submenu whatever its row.
        painter.drawText(QRect(favoritesX, margin, favoritesImage.width(), favoritesRow - 4),
                         Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Favorites:"));
        painter.end();
        ok = image.save(folder.filePath(QStringLiteral("tray-menu.png")));
    }

    // Reached on success and on failure alike. The favourites and the hot corners are cleared
    // rather than restored and the palette gets its saved value; the example action set stays in
    // place.
    platform.userDefaults().remove(QStringLiteral("favoriteActionIDs"));
    platform.preferenceDomains().setDesktopHotCorners({});
    QApplication::setPalette(previousPalette);
    return ok;
}

bool renderTrayIconPanels(const QDir& folder) {
    // Drawn at twice the size, so that the outline shows.
    constexpr qreal scale = 2.0;
    constexpr int panelWidth = 170;
    constexpr int panelHeight = 28;
    constexpr int labelHeight = 22;
    constexpr int gap = 12;
    // An empty trayForeground stands for a tray that names no colour and is handed to
    // trayIconPixmap as it is; text colours only the clock.
    const struct {
        QColor panel;
        QColor text;
        std::optional<QColor> trayForeground;
        const char* label;
    } panels[] = {
        {QColor(242, 242, 242), QColor(40, 40, 40), std::nullopt, "Light panel"},
        {QColor(28, 28, 30), QColor(230, 230, 230), std::nullopt, "Dark panel"},
        {QColor(48, 52, 70), QColor(236, 239, 244), QColor(236, 239, 244), "Tray naming its colour"},
    };
    const int count = static_cast<int>(std::size(panels));
    // For three panels the width is 12 + 3 * (170 + 12) = 558 and the height 12 + 28 + 22 + 12 =
    // 74, which makes an image of 1116 by 148 pixels at twice the size.
    const int width = gap + count * (panelWidth + gap);
    const int height = gap + panelHeight + labelHeight + gap;
    QImage image(qRound(width * scale), qRound(height * scale), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is made, so that all coordinates below are in unscaled units.
    image.setDevicePixelRatio(scale);
    image.fill(QColor(214, 218, 226));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QApplication::font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (int index = 0; index < count; ++index) {
        const auto& panel = panels[index];
        // The strips start at x 12, 194 and 376.
        const QRect strip(gap + index * (panelWidth + gap), gap, panelWidth, panelHeight);
        painter.fillRect(strip, panel.panel);
        // The tray's neighbours: a clock at the end, as panels have, and the program's icon before it.
        painter.setPen(panel.text);
        const QRect clock = strip.adjusted(0, 0, -8, 0);
        painter.drawText(clock, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("12:45"));
        // The scale goes along with the size of 22, so that the icon is asked for at the image's
        // resolution.
        const QPixmap icon = ui::trayIconPixmap(QStringLiteral("rectangle.3.group"), panel.trayForeground, 22, scale);
        const int clockWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("12:45"));
        // Counted back from the clock's right edge: the text's width, 12 of space, then the icon's
        // own 22. For the first strip that edge is 181 - 8 = 173, so a clock 30 wide puts the icon
        // at 109. Vertically (28 - 22) / 2 leaves 3 above and below.
        painter.drawPixmap(QPointF(clock.right() - clockWidth - 12 - 22, strip.top() + (panelHeight - 22) / 2.0), icon);
        painter.setPen(QColor(60, 60, 66));
        painter.drawText(QRect(strip.left(), strip.bottom() + 4, panelWidth, labelHeight),
                         Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(panel.label));
    }
    painter.end();
    return image.save(folder.filePath(QStringLiteral("tray-icon-panels.png")));
}
