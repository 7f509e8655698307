// The pictures of the about and help sheets, for the documentation.
#include "render_main_window_sheets.h"

#include "core/app/WindowManager.h"
#include "platform/sim/SimPlatform.h"
#include "ui/views/AppInfoDialog.h"
#include "ui/views/HelpModalDialog.h"
#include "ui/views/MainWindowSheets.h"
#include "ui/views/SpringingIcon.h"

#include <QApplication>
#include <QImage>
#include <QVariantAnimation>

#include <memory>

namespace {

using namespace tessavane;

QPalette sheetPalette(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(40, 40, 44) : QColor(240, 240, 243));
    palette.setColor(QPalette::WindowText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    palette.setColor(QPalette::Button, dark ? QColor(70, 70, 76) : QColor(252, 252, 253));
    palette.setColor(QPalette::ButtonText, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    palette.setColor(QPalette::Base, dark ? QColor(52, 52, 58) : QColor(255, 255, 255));
    palette.setColor(QPalette::Text, dark ? QColor(242, 242, 247) : QColor(28, 28, 30));
    palette.setColor(QPalette::Light, dark ? QColor(90, 90, 98) : QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, dark ? QColor(80, 80, 86) : QColor(230, 230, 235));
    palette.setColor(QPalette::Mid, dark ? QColor(70, 70, 76) : QColor(200, 200, 205));
    palette.setColor(QPalette::Dark, dark ? QColor(20, 20, 22) : QColor(160, 160, 166));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(10, 122, 255));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return palette;
}

/// Draws a sheet and its children on the palette's window colour.
QImage shot(QDialog& sheet, bool dark) {
    sheet.setPalette(sheetPalette(dark));
    sheet.show();
    QApplication::processEvents();
    QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(sheetPalette(dark).color(QPalette::Window));
    sheet.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

bool renderMainWindowSheets(sim::SimPlatform& platform, const QDir& folder) {
    platform::BundleInfo bundle = platform.bundleInfo();
    bundle.version = QStringLiteral("1.4");
    bundle.build = QStringLiteral("27");
    auto& windows = WindowManager::shared();
    bool ok = true;

    std::unique_ptr<QDialog> about(
        ui::makeMainWindowSheet(WindowManager::ActiveModal::about, nullptr, bundle, platform.workspace(), windows));
    // The pointer rests on the icon: it has sprung to its hovered size.
    ui::SpringingIcon* icon = static_cast<ui::AppInfoDialog*>(about.get())->icon();
    icon->setHovering(true);
    icon->animation()->setCurrentTime(icon->animation()->duration());
    ok &= shot(*about, false).save(folder.filePath(QStringLiteral("about-sheet.png")));

    std::unique_ptr<QDialog> help(
        ui::makeMainWindowSheet(WindowManager::ActiveModal::help, nullptr, bundle, platform.workspace(), windows));
    ok &= shot(*help, true).save(folder.filePath(QStringLiteral("help-sheet.png")));
    return ok;
}
