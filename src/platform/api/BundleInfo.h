#pragma once

#include <QString>
#include <QUrl>

namespace tessavane::platform {

/// What the program knows about itself, fixed when it was built.
struct BundleInfo {
    /// The version ("0.1.0"); empty when unknown.
    QString version;
    /// The build number or commit; empty when unknown.
    QString build;
    /// The product's web site, https.
    QUrl website;
    /// The update feed, https.
    QUrl updateFeed;
};

} // namespace tessavane::platform
