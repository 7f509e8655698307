// The pictures of the about and help sheets, for the documentation.
#include "render_main_window_sheets.h"

#include "render_common.h"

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

/// Draws a sheet and its children on the palette's window colour.
QImage sheetShot(QDialog& sheet, bool dark) {
    sheet.setPalette(picturePalette(dark));
    sheet.show();
    QApplication::processEvents();
    QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(picturePalette(dark).color(QPalette::Window));
    sheet.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

bool renderMainWindowSheets(sim::SimPlatform& platform, const QDir& folder) {
    // The same version as the main window's footer shows: the one this program was built with.
    const platform::BundleInfo bundle = platform.bundleInfo();
    auto& windows = WindowManager::shared();
    bool ok = true;

    std::unique_ptr<QDialog> about(
        ui::makeMainWindowSheet(WindowManager::ActiveModal::about, nullptr, bundle, platform.launcher(), windows));
    // The pointer rests on the icon: it has sprung to its hovered size.
    ui::SpringingIcon* icon = static_cast<ui::AppInfoDialog*>(about.get())->icon();
    icon->setHovering(true);
    icon->animation()->setCurrentTime(icon->animation()->duration());
    ok &= sheetShot(*about, false).save(folder.filePath(QStringLiteral("about-sheet.png")));

    std::unique_ptr<QDialog> help(
        ui::makeMainWindowSheet(WindowManager::ActiveModal::help, nullptr, bundle, platform.launcher(), windows));
    ok &= sheetShot(*help, true).save(folder.filePath(QStringLiteral("help-sheet.png")));
    return ok;
}
