// The pictures of the update checker's alerts, for the documentation.
#include "render_update_alerts.h"

#include "render_common.h"

#include "core/app/UpdateManager.h"
#include "platform/sim/SimPlatform.h"

#include <QImage>

#include <memory>
#include <optional>

namespace {

using namespace tessavane;

// Used both as the bundle's feed and as the scripted address, so that the check gets the answer
// prepared below.
const QUrl kFeed(QStringLiteral("https://tessavane.example.org/appcast.xml"));

/// The alert the update checker shows after a manual check against a feed naming the version.
std::optional<platform::Alert> alertFor(sim::SimPlatform& platform, const QString& feedVersion) {
    platform::BundleInfo bundle;
    // The running version is fixed at 1.4, so a feed naming 1.5 offers an update and one naming
    // 1.4 does not.
    bundle.version = QStringLiteral("1.4");
    bundle.updateFeed = kFeed;
    auto manager = std::make_shared<UpdateManager>(UpdateManager::Services{
        .mainQueue = platform.mainQueue(),
        .network = platform.networkFetch(),
        .defaults = platform.userDefaults(),
        .launcher = platform.launcher(),
        .runningApplications = platform.runningApplications(),
        .alerts = platform.alerts(),
        .bundle = bundle,
    });
    // Has to be scripted before the check starts. The single arg() call fills in both places
    // marked %1.
    platform.networkFetch().script(
        kFeed, 200,
        QStringLiteral(
            "<rss><channel><item><sparkle:releaseNotesLink>https://tessavane.example.org/releases/%1"
            "</sparkle:releaseNotesLink><enclosure sparkle:shortVersionString=\"%1\"/></item></channel></rss>")
            .arg(feedVersion)
            .toUtf8());
    // Alerts from earlier checks stay in the list, so only a grown count shows that this check
    // raised one.
    const auto shownBefore = platform.alerts().shown().size();
    manager->checkForUpdates(true);
    // The background work runs first, so that whatever it posts to the main queue is then run too.
    platform.backgroundQueue().drain();
    platform.mainQueue().runUntilIdle();
    if (platform.alerts().shown().size() == shownBefore)
        return std::nullopt;
    // Answers without choosing a button, so that this alert is not left waiting when the next
    // version is checked.
    platform.alerts().answer(std::nullopt);
    return platform.alerts().shown().back();
}

} // namespace

bool renderUpdateAlerts(sim::SimPlatform& platform, const QDir& folder) {
    bool ok = true;
    for (const auto& [version, file] : {std::pair{QStringLiteral("1.5"), QStringLiteral("update-available.png")},
                                        std::pair{QStringLiteral("1.4"), QStringLiteral("update-up-to-date.png")}}) {
        const std::optional<platform::Alert> alert = alertFor(platform, version);
        const QImage image = alert ? alertPicture(*alert) : QImage();
        // A check without an alert gives a null image, which counts as failure and is not saved;
        // the other version is still tried.
        ok &= !image.isNull() && image.save(folder.filePath(file));
    }
    return ok;
}
