/*
 * Works out which installed applications open an address scheme by merging the association lists
 * and desktop entries of several folders. The public look-ups all pass through the handlers
 * overload that takes a reader: it walks the locations from the most to the least important,
 * parses each list for the one MIME type, and gathers defaults, associations and removals as it
 * goes. Because removals build up along this walk, the order of the locations and of the files
 * within each decides the result.
 */
#include "XdgSchemeHandlers.h"

#include "DesktopEntries.h"
#include "XdgDirectories.h"

#include <QFile>
#include <QSet>

#include <map>

namespace tessavane::desktop {

namespace {

const QString handlerEntrySuffix = QStringLiteral(".desktop");

// QChar's own letter test would also accept letters outside ASCII, which a scheme may not hold.
bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// One folder of association lists; an application folder also holds desktop entries.
struct Location {
    QString folder;
    // Its position among the application folders; -1 for a configuration folder.
    int applicationFolder = -1;
};

// The index stored with an application folder must count as DesktopEntry's folder does, since
// handlers matches the two to find the entries that declare the type.
std::vector<Location> locations() {
    std::vector<Location> result{{XdgDirectories::configHome()}};
    for (const QString& folder : XdgDirectories::configDirs())
        result.push_back({folder});
    const QStringList applicationFolders = DesktopEntries::applicationFolders();
    for (int i = 0; i < applicationFolders.size(); ++i)
        result.push_back({applicationFolders[i], i});
    return result;
}

// The current desktops' names for their own association lists, lower-cased, in order.
QStringList currentDesktops() {
    QStringList desktops;
    // A name becomes part of a file name, so one with a slash would lead into another folder;
    // "ubuntu:GNOME" gives "ubuntu" and "gnome".
    for (const QString& name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        if (!name.contains(u'/'))
            desktops.append(name.toLower());
    return desktops;
}

// The association lists of one location, most important first.
QStringList listFiles(const Location& location, const QStringList& desktops) {
    QStringList files;
    for (const QString& desktop : desktops)
        files.append(location.folder + u'/' + desktop + QStringLiteral("-mimeapps.list"));
    files.append(location.folder + QStringLiteral("/mimeapps.list"));
    if (location.applicationFolder >= 0)
        files.append(location.folder + QStringLiteral("/defaults.list"));
    return files;
}

// The desktop-file ids that each group of the list's text gives for the type; ids without ".desktop" name no entry.
std::map<QString, QStringList> groupsListing(const QByteArray& text, const QString& type) {
    std::map<QString, QStringList> groups;
    QString group;
    for (const QByteArray& bytes : text.split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // The name keeps its brackets, as inGroup is asked for it. A header that comes twice
            // adds to the same list, and lines before the first header are passed over.
            group = line;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (group.isEmpty() || equals < 0 || line.left(equals).trimmed().compare(type, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& value : line.mid(equals + 1).split(u';', Qt::SkipEmptyParts)) {
            const QString id = value.trimmed();
            // "a.desktop; b.desktop;.desktop" gives "a" and "b": the length test drops a bare
            // suffix.
            if (id.endsWith(handlerEntrySuffix) && id.size() > handlerEntrySuffix.size())
                groups[group].append(id.chopped(handlerEntrySuffix.size()));
        }
    }
    return groups;
}

// Read whole and split at line feeds: a line's carriage return is trimmed with its other blanks.
QByteArray readListFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList inGroup(const std::map<QString, QStringList>& groups, const char* name) {
    const auto found = groups.find(QString::fromLatin1(name));
    return found == groups.end() ? QStringList() : found->second;
}

} // namespace

bool XdgSchemeHandlers::isValidScheme(const QString& scheme) {
    if (scheme.isEmpty() || !isAsciiLetter(scheme.front()))
        return false;
    for (QChar c : scheme)
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    return true;
}

QStringList XdgSchemeHandlers::handlers(const QString& scheme, DesktopEntries& entries) {
    return handlers(scheme, entries, readListFile);
}

QStringList XdgSchemeHandlers::handlers(const QString& scheme, DesktopEntries& entries, const ListReader& readList) {
    if (!isValidScheme(scheme))
        return {};
    const QString type = QStringLiteral("x-scheme-handler/") + scheme.toLower();

    // The entries that declare the type, by application folder, read before any look-up may renew the index.
    std::map<int, QStringList> declaring;
    for (const DesktopEntry& entry : entries.entries())
        for (const QString& declared : entry.mimeTypes)
            if (declared.compare(type, Qt::CaseInsensitive) == 0)
                declaring[entry.folder].append(entry.id);

    const QStringList desktops = currentDesktops();
    QStringList defaults;
    QStringList associated;
    QSet<QString> removed;
    // Tests an id against the removals known at this moment, so a removal never takes back an id
    // associated earlier in the walk.
    auto associate = [&](const QStringList& ids) {
        for (const QString& id : ids)
            if (!removed.contains(id))
                associated.append(id);
    };
    for (const Location& location : locations()) {
        for (const QString& path : listFiles(location, desktops)) {
            const auto groups = groupsListing(readList(path), type);
            // Defaults are not held against the removals. Additions come before this list's own
            // removals, so an id that one list both adds and removes stays associated, unless an
            // earlier list has removed it.
            defaults += inGroup(groups, "[Default Applications]");
            associate(inGroup(groups, "[Added Associations]"));
            for (const QString& id : inGroup(groups, "[Removed Associations]"))
                removed.insert(id);
        }
        if (location.applicationFolder < 0)
            continue;
        if (const auto found = declaring.find(location.applicationFolder); found != declaring.end())
            associate(found->second);
        associate(inGroup(groupsListing(readList(location.folder + QStringLiteral("/mimeinfo.cache")), type),
                          "[MIME Cache]"));
    }

    QStringList installed;
    // The first place found wins: with defaults a, b and associated b, c, and a not installed, the
    // result is b, c.
    for (const QString& id : defaults + associated)
        if (!installed.contains(id) && entries.byId(id))
            installed.append(id);
    return installed;
}

const DesktopEntry* XdgSchemeHandlers::preferredHandler(const QString& scheme, DesktopEntries& entries) {
    // A second search runs only when the first finds nothing and catchUp reports true. byId comes
    // last because its pointer lasts only until the next call on the entries.
    QStringList found = handlers(scheme, entries);
    if (found.isEmpty() && entries.catchUp())
        found = handlers(scheme, entries);
    return found.isEmpty() ? nullptr : entries.byId(found.front());
}

bool XdgSchemeHandlers::hasHandler(const QString& scheme, DesktopEntries& entries) {
    return preferredHandler(scheme, entries) != nullptr;
}

} // namespace tessavane::desktop
