/*
 * Turns screen contents into PNG files in the user's pictures folder. A full capture grabs the
 * screens, composes them into one image and saves it before returning, while an area capture
 * starts a selection and saves from its callback. Both save through saveScreenshot, which reports
 * its own failures on the console.
 */
#include "ScreenshotFunctions.h"

#include "platform/linux/capture/RegionSelector.h"
#include "platform/linux/capture/ScreenGrabs.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

namespace tessavane::desktop::screenshotFunctions {

namespace {

bool saveScreenshot(platform::Console& console, const QImage& image) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        console.line(QStringLiteral("The screenshot could not be saved: there is no pictures folder."));
        return false;
    }
    const QString path = screenshotPath(folder, QDateTime::currentDateTime());
    QSaveFile file(path);
    // QSaveFile puts the file at its path only in commit, so a failed open or PNG encoding stops
    // the chain before it and leaves no partial screenshot there.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        console.line(QStringLiteral("The screenshot could not be saved to %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

QString screenshotPath(const QString& folder, const QDateTime& time) {
    const QString stem =
        QStringLiteral("Screenshot %1 at %2")
            .arg(time.toString(QStringLiteral("yyyy-MM-dd")), time.toString(QStringLiteral("HH.mm.ss")));
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".png"));
    // With "<stem>.png" and "<stem> (2).png" both present, n goes from 2 to 3 and "<stem> (3).png"
    // is returned.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).png").arg(stem).arg(n));
    return path;
}

bool captureScreen(SystemFunctionContext& context) {
    const auto grabs = grabAllScreens();
    if (!grabs) {
        context.console.line(grabs.error());
        return false;
    }
    return saveScreenshot(context.console, composeScreens(grabs.value()));
}

bool captureArea(SystemFunctionContext& context) {
    platform::Console* console = &context.console;
    // The callback keeps a pointer to the console, not the context, so the console must outlive
    // the selection. A save that fails in the callback shows on the console alone, as the return
    // value tells only of the start.
    const platform::Result<void> started = RegionSelector::start([console](std::optional<SelectedRegion> region) {
        if (region)
            saveScreenshot(*console, region->image);
    });
    if (!started)
        context.console.line(started.error());
    return started.ok();
}

} // namespace tessavane::desktop::screenshotFunctions
