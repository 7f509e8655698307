#pragma once

#include <QString>
#include <QStringList>

namespace tessavane::desktop {

/// Which address schemes the desktop has a handler for, from the XDG mimeapps.list and defaults.list files
/// (entries `x-scheme-handler/<scheme>` in [Default Applications] or [Added Associations]).
class XdgSchemeHandlers {
public:
    /// Whether the text is a well-formed scheme: a letter, then letters, digits, '+', '-' or '.'.
    static bool isValidScheme(const QString& scheme);

    /// Whether some association file names a handler for the scheme (letter case ignored). False for a malformed
    /// scheme.
    static bool hasHandler(const QString& scheme);

    /// The association files consulted, most important first, from the current XDG environment.
    static QStringList associationFiles();
};

} // namespace tessavane::desktop
