#pragma once

#include <QUrl>

namespace tessavane {

/// Whether the address leads to a web page the program may hand to the browser: a valid https address with a host.
/// The product's own links are meant for the browser alone, so nothing else is opened from them.
inline bool isWebPageAddress(const QUrl& url) {
    return url.isValid() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty();
}

} // namespace tessavane
