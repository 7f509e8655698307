#pragma once

#include <QString>
#include <QStringList>

namespace tessavane::tools {

/// Whether a process's name matches a name pattern: equal to it, ignoring case. A name that may have been cut short
/// (`platform::ProcessEntry::nameMayBeCutShort`) also matches a longer pattern whose first bytes equal it, ignoring
/// case.
bool processNameMatches(const QString& pattern, const QString& name, bool nameMayBeCutShort);

/// One desktop application whose background processes tend to stay behind after its windows close or it quits.
struct ProcessPattern {
    /// The application's display name: the heading under which its processes are listed.
    QString parentApp;
    /// The application's bundle identifier; an identifier extending it with "." and more belongs to it too.
    QString parentBundleID;
    /// Process names that belong to the application, compared whole and ignoring case.
    QStringList processNamePatterns;
    /// Fragments looked for in the executable paths and the argument text of a process with an ambiguous name.
    QStringList pathPatterns;
    /// True: its processes are listed while it runs without a window. False: only once it has quit.
    bool cleanWhenWindowClosed = true;

    /// Whether the name equals one of the name patterns, ignoring case (never a part of the name); a name the system
    /// may have cut short also matches a pattern that begins with it (`processNameMatches`).
    bool matchesName(const QString& name, bool nameMayBeCutShort = false) const;

    bool operator==(const ProcessPattern&) const = default;
};

} // namespace tessavane::tools
