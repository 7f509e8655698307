#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessavane::desktop {

class DesktopEntries;
struct DesktopEntry;

/// Which applications handle an address scheme (the MIME type `x-scheme-handler/<scheme>`), by the XDG rules for
/// MIME applications. The locations, most important first, are $XDG_CONFIG_HOME, each of $XDG_CONFIG_DIRS,
/// $XDG_DATA_HOME/applications and each of $XDG_DATA_DIRS/applications. In each, the association lists
/// `<desktop>-mimeapps.list` (for each desktop of $XDG_CURRENT_DESKTOP, in order, lower-cased), then `mimeapps.list`
/// (and the older `defaults.list` in the application folders) give default applications, added associations and
/// removed ones; the desktop entries of an application folder that declare the type (MimeType=, or the folder's
/// mimeinfo.cache) are associated too. A removed association holds for its own location and every less important
/// one. Only an installed desktop entry that is shown (not Hidden) counts as a handler.
class XdgSchemeHandlers {
public:
    /// Whether the text is a well-formed scheme: a letter, then letters, digits, '+', '-' or '.'.
    static bool isValidScheme(const QString& scheme);

    /// The ids of the installed entries that handle the scheme (letter case ignored): the default applications in
    /// the order found, then the associated ones, each once. Empty for a malformed scheme.
    static QStringList handlers(const QString& scheme, DesktopEntries& entries);

    /// Reads one association list or MIME cache whole; empty when it cannot be read.
    using ListReader = std::function<QByteArray(const QString& path)>;
    /// As `handlers`, with the lists' texts given by `readList` (the files themselves in `handlers`), so that they can
    /// be tried without writing them anywhere.
    static QStringList handlers(const QString& scheme, DesktopEntries& entries, const ListReader& readList);

    /// The entry that opens addresses of the scheme: the first of its handlers, also when it was installed a moment
    /// ago. Null when there is none; valid until the next call on the entries.
    static const DesktopEntry* preferredHandler(const QString& scheme, DesktopEntries& entries);

    /// Whether some installed entry handles the scheme.
    static bool hasHandler(const QString& scheme, DesktopEntries& entries);
};

} // namespace tessavane::desktop
