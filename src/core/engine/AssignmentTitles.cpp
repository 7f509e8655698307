/*
 * Derives the text shown for one position of an action set. assignmentTitle() looks up the action
 * by its ID, uses a fixed text when the action is unknown and the action's own title when there is
 * no input, and otherwise picks a rule by ID that shapes the input into an application name, a web
 * host, a file name or the first word of a command. The helpers change case by user-perceived
 * characters, so a letter followed by a combining accent is treated as one.
 */
#include "AssignmentTitles.h"

#include "core/actions/CornerAction.h"
#include "core/common/Registry.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace tessavane {

namespace {

const QRegularExpression& whitespaceRun() {
    // Built once and then shared by the callers. A no-break space is not in the class, so it does
    // not separate words.
    static const QRegularExpression pattern(QStringLiteral("[ \\t\\r\\n\\f\\v]+"));
    return pattern;
}

// The first user-perceived character of the text, and where the rest begins.
qsizetype firstCharacterEnd(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype next = finder.toNextBoundary();
    // Empty text has no next boundary; the finder then returns -1 and the size, 0, is used
    // instead.
    return next < 0 ? text.size() : next;
}

QString initialCapital(const QString& text) {
    const qsizetype end = firstCharacterEnd(text);
    // Unlike titleCase(), this leaves the rest as it is: "myFiles" becomes "MyFiles", not
    // "Myfiles".
    return text.left(end).toUpper() + text.mid(end);
}

// Every word (words are separated by blanks, tabs and line ends) with its first character upper case and the rest
// lower case.
QString titleCase(const QString& text) {
    QString result;
    qsizetype position = 0;
    auto matches = whitespaceRun().globalMatch(text);
    auto word = [&](const QString& w) {
        const qsizetype end = firstCharacterEnd(w);
        result += w.left(end).toUpper() + w.mid(end).toLower();
    };
    while (matches.hasNext()) {
        const auto match = matches.next();
        word(text.mid(position, match.capturedStart() - position));
        // The separators are copied unchanged, so two blanks between words stay two blanks.
        result += match.captured();
        position = match.capturedEnd();
    }
    // The last word has no separator after it, and a text without separators is handled here
    // alone.
    word(text.mid(position));
    return result;
}

// The final element of a file path, ignoring one trailing "/"; the root stays "/".
QString lastPathComponent(const QString& path) {
    QString p = path;
    if (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    if (p == QStringLiteral("/"))
        return p;
    // Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole name is
    // returned. "/Users/me/Docs/" gives "Docs".
    return p.mid(p.lastIndexOf(u'/') + 1);
}

// The name without its extension; a name that only starts with a dot has none.
QString deletingPathExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return name;
    // Only the last extension goes: "archive.tar.gz" becomes "archive.tar".
    return name.left(dot);
}

QString websiteTitle(const QString& input, const QString& fallback) {
    const QUrl url(input, QUrl::StrictMode);
    if (input.isEmpty() || !url.isValid())
        return fallback;
    const QString scheme = url.scheme();
    // QUrl gives the scheme in lower case, so "HTTPS" in the input matches too.
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        return url.host().isEmpty() ? input : url.host();
    // These links are named by the last element of their path. They must be tested before the
    // general rule below, which would name them by their scheme alone.
    for (const char* prefix : {"raycast://extensions", "tinycast://extensions", "alfred://", "alfredpreferences://"})
        if (input.startsWith(QLatin1String(prefix)))
            return lastPathComponent(url.path());
    if (!scheme.isEmpty())
        return titleCase(scheme);
    return input;
}

QString terminalCommandTitle(const QString& input, const QString& fallback) {
    const QString trimmed = input.trimmed();
    // value(0) yields an empty string when the command is blank, which leads to the fallback.
    // "/usr/bin/python3 run.py" gives "python3".
    const QString first = trimmed.split(whitespaceRun(), Qt::SkipEmptyParts).value(0);
    const QString name = lastPathComponent(first);
    return name.isEmpty() ? fallback : name;
}

} // namespace

QString dropFirstCharacters(const QString& text, qsizetype count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // The text has fewer characters than asked for, so nothing is left. Otherwise "Open Docs"
        // with a count of 5 gives "Docs".
        if (next < 0)
            return QString();
        position = next;
    }
    return text.mid(position);
}

QString assignmentTitle(CornerPosition::Corner position, const ActionSet& set, const ApplicationNames& names) {
    const ActionAssignment& assignment = set.assignment(position);
    const CornerAction* action = CornerAction::find(assignment.actionID);
    if (!action)
        return QStringLiteral("Add Action");
    const QString& title = action->title;
    if (!assignment.input || assignment.input->isEmpty())
        return title;
    const QString& input = *assignment.input;
    const QString& id = action->id;
    if (id == QStringLiteral("launchApp")) {
        // A desktop whose applications are files named by an identifier gives their names itself.
        if (const std::optional<QString> name = names ? names(input) : std::nullopt)
            return QStringLiteral("Launch ") + *name;
        // Used when there is no name source or it knows no name: "/Applications/text editor.app"
        // becomes "Launch Text Editor".
        return QStringLiteral("Launch ") + titleCase(deletingPathExtension(lastPathComponent(input)));
    }
    if (id == QStringLiteral("openWebsite"))
        return websiteTitle(input, title);
    if (id == QStringLiteral("runShortcut") || id == QStringLiteral("simulateHotkey"))
        return titleCase(input);
    if (id == QStringLiteral("openFolder"))
        return QStringLiteral("Open ") + initialCapital(lastPathComponent(input)) + QStringLiteral(" Folder");
    if (id == QStringLiteral("openFile") || id == QStringLiteral("runAppleScript"))
        return QStringLiteral("Open ") + initialCapital(lastPathComponent(input));
    if (id == QStringLiteral("runTerminalCommand"))
        return terminalCommandTitle(input, title);
    if (id == QStringLiteral("dateCountdown"))
        return QStringLiteral("Countdown to ") + input;
    // Actions without a rule of their own keep their title even when they have an input.
    return title;
}

} // namespace tessavane
