/*
 * Answers whether the desktop can open a given address scheme by searching the association files
 * for an `x-scheme-handler` key. `hasHandler` validates the scheme, builds the key and scans the
 * files until one lists an application. Nothing is cached, so each call reads the files again.
 */
#include "XdgSchemeHandlers.h"

#include "XdgDirectories.h"

#include <QFile>

namespace tessavane::desktop {

namespace {

// `QChar::isLetter` would also accept letters outside ASCII, which a scheme may not contain.
bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Whether the file lists a handler under the key in one of the sections that associate handlers.
bool listsHandler(const QString& path, const QString& key) {
    // A file that does not exist fails to open and counts as listing no handler, so the candidate
    // paths need no check beforehand.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inAssociations = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any other header, such as [Removed Associations], turns the flag off again, so its
            // entries do not count.
            inAssociations =
                line == QLatin1String("[Default Applications]") || line == QLatin1String("[Added Associations]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inAssociations || equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // A value like "mail.desktop;" names one application. One holding only semicolons or
        // spaces names none, and the search goes on with the next line.
        for (const QString& application : line.mid(equals + 1).split(u';', Qt::SkipEmptyParts))
            if (!application.trimmed().isEmpty())
                return true;
    }
    return false;
}

} // namespace

// "web+app" passes, while "2web", "my_app" and an empty text do not.
bool XdgSchemeHandlers::isValidScheme(const QString& scheme) {
    if (scheme.isEmpty() || !isAsciiLetter(scheme.front()))
        return false;
    for (QChar c : scheme)
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    return true;
}

bool XdgSchemeHandlers::hasHandler(const QString& scheme) {
    if (!isValidScheme(scheme))
        return false;
    const QString key = QStringLiteral("x-scheme-handler/") + scheme;
    for (const QString& path : associationFiles())
        if (listsHandler(path, key))
            return true;
    return false;
}

// The order does not affect `hasHandler`, which needs only one match in any file.
QStringList XdgSchemeHandlers::associationFiles() {
    QStringList files;
    const QString mimeApps = QStringLiteral("/mimeapps.list");
    files.append(XdgDirectories::configHome() + mimeApps);
    for (const QString& folder : XdgDirectories::configDirs())
        files.append(folder + mimeApps);
    files.append(XdgDirectories::dataHome() + QStringLiteral("/applications") + mimeApps);
    for (const QString& folder : XdgDirectories::dataDirs()) {
        files.append(folder + QStringLiteral("/applications") + mimeApps);
        files.append(folder + QStringLiteral("/applications/defaults.list"));
    }
    return files;
}

} // namespace tessavane::desktop
