/*
 * Finds the desktop entries in the XDG application folders, parses them and answers look-ups by
 * id, path, window class and program. rescan fills m_entries in folder precedence order, and the
 * look-ups walk that list through find. The list catches up in two ways: the folder watcher sets
 * m_stale, which ensureFresh acts on, and a look-up that finds nothing may compare folderSignature
 * with the one kept from the last scan. Pointers handed out point into m_entries, so they hold
 * only until the next rescan, which a later look-up may start.
 */
#include "DesktopEntries.h"

#include "XdgDirectories.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

#include <sys/stat.h>

namespace tessavane::desktop {
namespace {

const QString desktopSuffix = QStringLiteral(".desktop");

// The escapes of a desktop-entry string value.
QString unescapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash that ends the value has nothing to escape and stays as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[++i].unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            // Any other escaped character stands for itself without its backslash, which also
            // turns a double backslash into one.
            out += value[i];
        }
    }
    return out;
}

// The types of a MimeType= list.
QStringList mimeTypeList(const QString& value) {
    QStringList types;
    for (const QString& type : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!type.trimmed().isEmpty())
            types.append(type.trimmed());
    return types;
}

// The keys a localised value is looked up under, most specific first, for the user's message locale (LC_ALL, else
// LC_MESSAGES, else LANG, as lang_COUNTRY.ENCODING@MODIFIER): lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER,
// lang. None for the C and POSIX locales.
QStringList localeKeys() {
    QString locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, so the next one is asked.
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            break;
    }
    // The parts are cut off from the end: de_AT.UTF-8@euro loses "euro", then "UTF-8", then "AT",
    // which leaves "de". The keys are then de_AT@euro, de_AT, de@euro and de. Cutting the encoding
    // first would take the modifier away with it.
    QString modifier;
    if (const qsizetype at = locale.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = locale.mid(at + 1);
        locale.truncate(at);
    }
    if (const qsizetype dot = locale.indexOf(QLatin1Char('.')); dot >= 0)
        locale.truncate(dot);
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return {};
    QString country;
    if (const qsizetype underscore = locale.indexOf(QLatin1Char('_')); underscore >= 0) {
        country = locale.mid(underscore + 1);
        locale.truncate(underscore);
    }
    QStringList keys;
    if (!country.isEmpty() && !modifier.isEmpty())
        keys.append(locale + QLatin1Char('_') + country + QLatin1Char('@') + modifier);
    if (!country.isEmpty())
        keys.append(locale + QLatin1Char('_') + country);
    if (!modifier.isEmpty())
        keys.append(locale + QLatin1Char('@') + modifier);
    keys.append(locale);
    return keys;
}

struct ParsedEntry {
    // True unless Type says otherwise, so an entry without a Type key counts as an application.
    // parseEntry also clears it for a file it cannot open or that has no main group, which makes
    // the callers drop the file.
    bool application = true;
    bool hidden = false;
    QString name;
    QString startupWmClass;
    QString exec;
    QStringList mimeTypes;
    QString icon;
    QString flatpakId;
    QString snapInstanceName;
};

// The keys of the [Desktop Entry] group with their values, string escapes undone; none when the text has no such
// group. A repeated key is malformed; the first one stands.
std::optional<QHash<QString, QString>> mainGroupOf(const QByteArray& text) {
    QHash<QString, QString> values;
    bool inMainGroup = false;
    // Tells a main group without keys, which gives an empty hash, from a text that has no main
    // group at all.
    bool sawMainGroup = false;
    for (const QString& rawLine : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group, such as that of a desktop action, ends the collecting, so its own
            // Name and Exec do not get mixed up with the entry's.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops a line without an equals sign and one whose key is empty.
        if (!inMainGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!values.contains(key))
            values.insert(key, unescapeValue(line.mid(equals + 1).trimmed()));
    }
    if (!sawMainGroup)
        return std::nullopt;
    return values;
}

ParsedEntry parseEntry(const QString& path) {
    ParsedEntry entry;
    QFile file(path);
    const std::optional<QHash<QString, QString>> values =
        file.open(QIODevice::ReadOnly) ? mainGroupOf(file.readAll()) : std::nullopt;
    if (!values) {
        entry.application = false;
        return entry;
    }
    // Name[locale] values, by locale.
    QHash<QString, QString> localisedNames;
    // A hash has no fixed order, so the localised names are only gathered here; which of them
    // replaces the plain name is decided after the loop.
    for (auto it = values->constBegin(); it != values->constEnd(); ++it) {
        const QString& key = it.key();
        const QString& value = it.value();
        if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key.startsWith(QLatin1String("Name[")) && key.endsWith(QLatin1Char(']')))
            localisedNames.insert(key.mid(5, key.size() - 6), value);
        else if (key == QLatin1String("StartupWMClass"))
            entry.startupWmClass = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("X-Flatpak"))
            entry.flatpakId = value;
        else if (key == QLatin1String("X-SnapInstanceName"))
            entry.snapInstanceName = value;
        else if (key == QLatin1String("MimeType"))
            entry.mimeTypes = mimeTypeList(value);
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value == QLatin1String("true");
        else if (key == QLatin1String("Type"))
            entry.application = value == QLatin1String("Application");
    }
    // The keys come most specific first, so the first name that is not empty wins. With none, the
    // plain Name stays.
    for (const QString& locale : localeKeys())
        if (const QString localised = localisedNames.value(locale); !localised.isEmpty()) {
            entry.name = localised;
            break;
        }
    return entry;
}

// The arguments of an Exec= value from its program on: "env NAME=value … program" runs the program.
QStringList execProgramAndArguments(const QString& exec) {
    // "env A=1 B=2 app --new" comes out as "app" and "--new"; "env" with nothing but assignments
    // comes out empty, so callers must check before taking the first argument.
    QStringList arguments = DesktopEntries::execArguments(exec);
    if (!arguments.isEmpty() &&
        (arguments.first() == QLatin1String("env") || arguments.first() == QLatin1String("/usr/bin/env"))) {
        arguments.removeFirst();
        while (!arguments.isEmpty() && arguments.first().contains(QLatin1Char('=')))
            arguments.removeFirst();
    }
    return arguments;
}

// The sandbox a package system's entry starts its application in. snapd's entries name the instance; an older one
// is known by its program, /snap/bin/NAME or /snap/bin/NAME.APP, a link to the `snap` launcher.
std::optional<platform::ApplicationSandbox> entrySandbox(const ParsedEntry& entry) {
    using System = platform::ApplicationSandbox::System;
    // The package system's own keys come before the program path, which is only a hint for entries
    // that carry neither key.
    if (!entry.flatpakId.trimmed().isEmpty())
        return platform::ApplicationSandbox{System::flatpak, entry.flatpakId.trimmed()};
    if (!entry.snapInstanceName.trimmed().isEmpty())
        return platform::ApplicationSandbox{System::snap, entry.snapInstanceName.trimmed()};
    const QStringList arguments = execProgramAndArguments(entry.exec);
    const QLatin1String snapPrograms("/snap/bin/");
    if (arguments.isEmpty() || !arguments.first().startsWith(snapPrograms))
        return std::nullopt;
    // /snap/bin/mail.client gives "mail", the part before the first dot. A path that goes deeper
    // than /snap/bin still holds a slash and is refused below.
    const QString name = arguments.first().mid(snapPrograms.size()).section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    return platform::ApplicationSandbox{System::snap, name};
}

// Every folder of the tree, for watching and for noticing added or removed entries.
QStringList foldersBelow(const QString& root) {
    QStringList folders;
    if (!QFileInfo(root).isDir())
        return folders;
    folders.append(root);
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(it.next());
    // The order in which a file system lists folders is not fixed; sorted, an unchanged tree gives
    // the same folderSignature each time.
    folders.sort();
    return folders;
}

bool equalsIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

DesktopEntries::DesktopEntries(bool watchFolders) : m_watchFolders(watchFolders) {}
DesktopEntries::~DesktopEntries() = default;

QHash<QString, QString> DesktopEntries::mainGroupValues(const QByteArray& text) {
    // A text without the main group gives the same empty hash as a group without keys.
    return mainGroupOf(text).value_or(QHash<QString, QString>{});
}

QStringList DesktopEntries::applicationFolders() {
    // The order is the precedence: the user's own folder comes first, and rescan lets an earlier
    // folder hide the same id in a later one. removeDuplicates keeps the first of equal paths, so
    // it does not disturb this.
    QStringList folders{XdgDirectories::dataHome() + QStringLiteral("/applications")};
    for (const QString& dataDir : XdgDirectories::dataDirs())
        folders.append(dataDir + QStringLiteral("/applications"));
    folders.removeDuplicates();
    return folders;
}

// Reads the one file from disk without touching m_entries, so the result is the caller's own copy
// and outlives a rescan. The id is the bare file name, without the subfolder prefix that rescan
// gives, and the folder index is -1 because the file need not lie in one of the application
// folders.
std::optional<DesktopEntry> DesktopEntries::readFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !path.endsWith(desktopSuffix))
        return std::nullopt;
    const ParsedEntry parsed = parseEntry(path);
    if (!parsed.application || parsed.hidden)
        return std::nullopt;
    return DesktopEntry{info.fileName().chopped(desktopSuffix.size()),
                        info.absoluteFilePath(),
                        parsed.name,
                        parsed.startupWmClass,
                        programOfExec(parsed.exec),
                        parsed.mimeTypes,
                        parsed.icon,
                        -1,
                        entrySandbox(parsed)};
}

// Splits an Exec value whose string escapes are already undone. `app "a b" --file=%f %U` gives
// "app", "a b" and "--file=": field codes are dropped, and an argument made of nothing else goes
// with them. An empty list means that the value is empty or malformed.
QStringList DesktopEntries::execArguments(const QString& exec) {
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool hadFieldCode = false;
    bool quoted = false;
    auto finish = [&] {
        // An argument that only held field codes stands for values there are none of.
        if (inArgument && !(hadFieldCode && current.isEmpty()))
            arguments.append(current);
        current.clear();
        inArgument = false;
        hadFieldCode = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
        // Checked before the quotes, so field codes are dropped inside them as well. A doubled
        // percent sign gives a single one, and a percent sign at the very end is an ordinary
        // character.
        if (c == QLatin1Char('%') && !next.isNull()) {
            inArgument = true;
            ++i;
            if (next == QLatin1Char('%'))
                current += next;
            else
                hadFieldCode = true;
            continue;
        }
        if (quoted) {
            // Inside quotes a backslash escapes only the four characters listed here; before any
            // other it is kept as text.
            if (c == QLatin1Char('"'))
                quoted = false;
            else if (c == QLatin1Char('\\') && QStringLiteral("\"`$\\").contains(next) && !next.isNull())
                current += exec[++i];
            else
                current += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            finish();
        } else {
            // Set at the opening quote too, so that an empty quoted argument counts. Quotes in the
            // middle join their neighbours: a"b c"d is the single argument "ab cd".
            inArgument = true;
            if (c == QLatin1Char('"'))
                quoted = true;
            else
                current += c;
        }
    }
    // A quote that is never closed leaves it open where the arguments end, so the whole value is
    // refused rather than split by guess.
    if (quoted)
        return {};
    finish();
    if (!arguments.isEmpty() && arguments.first().isEmpty())
        return {};
    return arguments;
}

// The result has its links resolved, which is what lets byResolvedProgram compare it with a plain
// string comparison. It is empty for a relative path with a slash and for a program that is not
// there or cannot be executed.
QString DesktopEntries::programOfExec(const QString& exec) {
    const QStringList arguments = execProgramAndArguments(exec);
    if (arguments.isEmpty())
        return {};
    const QString& program = arguments.first();
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return QDir::isAbsolutePath(program) && info.isFile() && info.isExecutable() ? info.canonicalFilePath()
                                                                                     : QString();
    }
    return programOnSearchPath(program);
}

QString DesktopEntries::programOnSearchPath(const QString& program) {
    auto executable = [](const QString& path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable() ? info.canonicalFilePath() : QString();
    };
    if (program.isEmpty() || program.contains(QLatin1Char('/')))
        return {};
    for (const QString& folder : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A relative folder would make the answer depend on the current directory.
        if (!QDir::isAbsolutePath(folder))
            continue;
        // The first hit in PATH order wins, as in a shell, and a link yields its target: the file
        // name returned may differ from the one asked for.
        const QString found = executable(folder + QLatin1Char('/') + program);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool DesktopEntries::isLauncher(const QString& program) {
    static const QSet<QString> launchers{
        QStringLiteral("sh"),      QStringLiteral("dash"),  QStringLiteral("bash"),    QStringLiteral("zsh"),
        QStringLiteral("ksh"),     QStringLiteral("ksh93"), QStringLiteral("mksh"),    QStringLiteral("fish"),
        QStringLiteral("csh"),     QStringLiteral("tcsh"),  QStringLiteral("busybox"), QStringLiteral("env"),
        QStringLiteral("flatpak"), QStringLiteral("snap"),  QStringLiteral("perl"),    QStringLiteral("ruby"),
    };
    // The part after the last slash, or the whole text when there is none, so both paths and bare
    // names can be asked about.
    const QString name = program.section(QLatin1Char('/'), -1);
    if (launchers.contains(name))
        return true;
    // python, python3, python3.11.
    const QLatin1String python("python");
    // What follows "python" may hold digits and dots only: "3.11" passes, and so does nothing at
    // all, while "python3-config" fails at the hyphen.
    return name.startsWith(python) && std::all_of(name.begin() + python.size(), name.end(),
                                                  [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
}

// True when the program's folder is one of the shared folders or lies above one. /usr/lib/app is
// in /usr/lib/ and counts; /usr/lib/suite/app is in /usr/lib/suite/, with which no listed folder
// begins, and does not unless PATH names that folder or one below it.
bool DesktopEntries::liesInSharedFolder(const QString& program) {
    const qsizetype slash = program.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    // The folder with a closing slash, so that /usr/lib does not hold /usr/lib64.
    const QString folder = program.left(slash + 1);
    const QString home = QDir::homePath();
    QStringList shared{QStringLiteral("/bin"),
                       QStringLiteral("/sbin"),
                       QStringLiteral("/usr/bin"),
                       QStringLiteral("/usr/sbin"),
                       QStringLiteral("/usr/local/bin"),
                       QStringLiteral("/usr/local/sbin"),
                       QStringLiteral("/usr/games"),
                       QStringLiteral("/usr/local/games"),
                       QStringLiteral("/usr/lib"),
                       QStringLiteral("/usr/libexec"),
                       QStringLiteral("/usr/local/lib"),
                       QStringLiteral("/opt"),
                       QStringLiteral("/snap/bin"),
                       QStringLiteral("/var/lib/flatpak/exports/bin"),
                       home + QStringLiteral("/bin"),
                       home + QStringLiteral("/.local/bin"),
                       XdgDirectories::dataHome() + QStringLiteral("/flatpak/exports/bin")};
    for (const QString& searched : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(searched))
            shared.append(searched);
    for (const QString& each : std::as_const(shared)) {
        // Both spellings are compared, because /bin may be a link to /usr/bin and the program's
        // path may use either. A folder that does not exist has no canonical path, and only its
        // cleaned one is compared.
        const QString canonical = QFileInfo(each).canonicalFilePath();
        for (const QString& path : {QDir::cleanPath(each), canonical})
            if (!path.isEmpty() && (path + QLatin1Char('/')).startsWith(folder))
                return true;
    }
    return false;
}

// One line for each folder, with its path and modification time to the nanosecond. That time moves
// when an entry is added, removed or renamed in the folder, not when a file's content is rewritten
// in place.
QString DesktopEntries::folderSignature() const {
    QString signature;
    for (const QString& root : applicationFolders()) {
        for (const QString& folder : foldersBelow(root)) {
            struct stat status {};
            // A folder that went away after it was listed is left out, which by itself changes the
            // signature.
            if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
                continue;
            signature += folder + QLatin1Char(':') + QString::number(status.st_mtim.tv_sec) + QLatin1Char('.') +
                         QString::number(status.st_mtim.tv_nsec) + QLatin1Char('\n');
        }
    }
    return signature;
}

void DesktopEntries::rescan() {
    // From here on, pointers from earlier look-ups are dangling.
    m_entries.clear();
    m_stale = false;
    // Taken before the folders are read: a change made during the scan then leaves a signature
    // that no longer fits, and the next catchUp scans again. Taken afterwards, it would cover a
    // change the scan had missed.
    m_signature = folderSignature();
    QSet<QString> takenIds;
    QStringList watched;
    const QStringList roots = applicationFolders();
    for (int folder = 0; folder < roots.size(); ++folder) {
        const QString& root = roots[folder];
        const QDir rootDir(root);
        watched += foldersBelow(root);
        QStringList relativePaths;
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            relativePaths.append(rootDir.relativeFilePath(it.next()));
        // Makes the outcome independent of the file system's order where two files of one folder
        // share an id: kde-mail.desktop sorts before kde/mail.desktop, as the hyphen comes before
        // the slash, and wins the id "kde-mail".
        relativePaths.sort();
        for (const QString& relative : relativePaths) {
            QString id = relative.chopped(desktopSuffix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            // An earlier folder's entry wins, also a hidden one: that is how a user removes a system entry.
            if (takenIds.contains(id))
                continue;
            // Taken before the file is parsed, so that one skipped below for whatever reason still
            // hides the same id in later folders.
            takenIds.insert(id);
            const QString path = rootDir.absoluteFilePath(relative);
            const ParsedEntry parsed = parseEntry(path);
            if (!parsed.application || parsed.hidden)
                continue;
            m_entries.push_back({id, path, parsed.name, parsed.startupWmClass, programOfExec(parsed.exec),
                                 parsed.mimeTypes, parsed.icon, folder, entrySandbox(parsed)});
        }
    }
    // The watch reports through the event loop of this thread; without one, a failed look-up still catches up.
    if (!m_watchFolders || (!m_watcher && !QAbstractEventDispatcher::instance()))
        return;
    // Created once and kept. Its signal only marks the list stale, so a burst of changes costs one
    // scan at the next look-up instead of one for each change.
    if (!m_watcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(),
                         [this] { m_stale = true; });
    }
    // Subfolders may have come or gone since the last scan, so the watched set is replaced as a
    // whole. Qt warns about empty lists, hence the checks.
    const QStringList old = m_watcher->directories();
    if (!old.isEmpty())
        m_watcher->removePaths(old);
    if (!watched.isEmpty())
        m_watcher->addPaths(watched);
}

void DesktopEntries::ensureFresh() {
    if (m_stale)
        rescan();
}

// Runs the match a second time only after catchUp has read the folders again, so it must look at
// m_entries afresh on each call, as the lambdas below do. While m_batch is set, only the first
// miss pays for walking the folders: the exchange gives false once, and true for the misses after
// it.
template <typename Match> const DesktopEntry* DesktopEntries::find(Match match) {
    ensureFresh();
    if (const DesktopEntry* found = match())
        return found;
    if (m_batch && std::exchange(m_caughtUpInBatch, true))
        return nullptr;
    return catchUp() ? match() : nullptr;
}

// True only when the signature had changed and this call scanned again for it. A scan that
// ensureFresh did for a stale list renews the signature first, so the answer is then normally
// false although the entries are new.
bool DesktopEntries::catchUp() {
    ensureFresh();
    // An entry added a moment ago may not have been announced by the watcher yet.
    if (folderSignature() == m_signature)
        return false;
    rescan();
    return true;
}

// Goes by m_stale alone and does not compare signatures, so a change the watcher has not reported
// is not seen here.
const std::vector<DesktopEntry>& DesktopEntries::entries() {
    ensureFresh();
    return m_entries;
}

// Case matters here, unlike in byWindowClass. The id is the one rescan forms, with hyphens for the
// slashes of subfolders.
const DesktopEntry* DesktopEntries::byId(const QString& id) {
    if (id.isEmpty())
        return nullptr;
    return find([&]() -> const DesktopEntry* {
        for (const DesktopEntry& entry : m_entries)
            if (entry.id == id)
                return &entry;
        return nullptr;
    });
}

const DesktopEntry* DesktopEntries::byPath(const QString& path) {
    if (path.isEmpty())
        return nullptr;
    // Made absolute but with links left alone, as rescan stores its paths; a file reached through
    // another link is not found.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return find([&]() -> const DesktopEntry* {
        for (const DesktopEntry& entry : m_entries)
            if (entry.path == absolute)
                return &entry;
        return nullptr;
    });
}

// Every name is tried as a StartupWMClass before any is tried as an id. For the names "a" and "b",
// an entry whose class is "b" therefore beats one whose id is "a". Within each round the earlier
// name wins.
const DesktopEntry* DesktopEntries::byWindowClass(const QStringList& names) {
    return find([&]() -> const DesktopEntry* {
        for (const QString& name : names)
            for (const DesktopEntry& entry : m_entries)
                if (!name.isEmpty() && equalsIgnoringCase(entry.startupWmClass, name))
                    return &entry;
        for (const QString& name : names)
            for (const DesktopEntry& entry : m_entries)
                if (!name.isEmpty() && equalsIgnoringCase(entry.id, name))
                    return &entry;
        return nullptr;
    });
}

const DesktopEntry* DesktopEntries::byProgram(const QString& executable) {
    // A file that does not exist has an empty canonical path, which the callee answers with null.
    return byResolvedProgram(QFileInfo(executable).canonicalFilePath());
}

// The path must already be free of links, since it is compared as text with what programOfExec
// resolved at the scan. Among several entries for one program the first in folder order is
// returned.
const DesktopEntry* DesktopEntries::byResolvedProgram(const QString& executable) {
    // Entries whose program was not found hold an empty string, and an empty path would match the
    // first of them.
    if (executable.isEmpty())
        return nullptr;
    return find([&]() -> const DesktopEntry* {
        for (const DesktopEntry& entry : m_entries)
            if (entry.program == executable)
                return &entry;
        return nullptr;
    });
}

} // namespace tessavane::desktop
