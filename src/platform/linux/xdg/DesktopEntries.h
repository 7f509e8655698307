#pragma once

#include "platform/api/ApplicationSandbox.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QFileSystemWatcher;

namespace tessavane::desktop {

/// One application's desktop entry, as far as identifying running applications needs it.
struct DesktopEntry {
    /// The desktop-file id: the path below applications/ without ".desktop", folders joined with "-".
    QString id;
    /// The entry file's absolute path.
    QString path;
    /// Name= of the [Desktop Entry] group, localised: the Name[locale]= that best fits the user's message locale.
    QString name;
    /// StartupWMClass=, empty when absent.
    QString startupWmClass;
    /// The program of Exec= found on PATH, with links resolved; empty when it cannot be found.
    QString program;
    /// The MIME types of MimeType=, as written.
    QStringList mimeTypes;
    /// Icon=: an icon theme name or an absolute path; empty when absent.
    QString iconName;
    /// The position of its folder in DesktopEntries::applicationFolders(); -1 for an entry read on its own.
    int folder = -1;
    /// The sandbox it starts its application in: the Flatpak application of X-Flatpak=, the Snap of
    /// X-SnapInstanceName= or of a program of /snap/bin/ that Exec= names; absent for any other entry.
    std::optional<platform::ApplicationSandbox> sandbox = {};
};

/// The desktop entries of the installed applications, read from $XDG_DATA_HOME/applications and each
/// $XDG_DATA_DIRS/applications (an earlier folder wins for the same id). The index is cached; it is read again
/// when an application folder changes, and on a failed look-up when a folder was added, removed or renamed since.
/// An entry handed out stays valid until the next call. One thread only; its folders are watched through that
/// thread's event loop when it has one.
class DesktopEntries {
public:
    /// Without `watchFolders`, changes are found only by `catchUp` and failed look-ups (for a thread whose event loop
    /// the index must not depend on).
    explicit DesktopEntries(bool watchFolders = true);
    ~DesktopEntries();
    DesktopEntries(const DesktopEntries&) = delete;
    DesktopEntries& operator=(const DesktopEntries&) = delete;

    /// The entry with this desktop-file id (letter case counts); null when there is none.
    const DesktopEntry* byId(const QString& id);

    /// The entry at this absolute path; null when there is none.
    const DesktopEntry* byPath(const QString& path);

    /// The entry whose StartupWMClass, else whose id, equals one of the names, letter case ignored; earlier names
    /// and earlier folders first. Null when none does.
    const DesktopEntry* byWindowClass(const QStringList& names);

    /// The entry whose Exec program is this executable (links resolved); null when there is none.
    const DesktopEntry* byProgram(const QString& executable);
    /// As `byProgram`, for a path whose links are resolved already, as the kernel names a process's executable.
    const DesktopEntry* byResolvedProgram(const QString& executable);

    /// Every entry in the index, in folder order.
    const std::vector<DesktopEntry>& entries();

    /// Reads the folders again when an entry was added, removed or renamed since the last reading, also before the
    /// watch has announced it. True when it read them again.
    bool catchUp();

    /// While one lives, failed look-ups catch up once between them all: for many look-ups made together, such as
    /// naming the applications of every window, where each would otherwise walk the folders again.
    class Batch {
    public:
        explicit Batch(DesktopEntries& entries) : m_entries(entries), m_outer(entries.m_batch) {
            entries.m_batch = true;
        }
        ~Batch() {
            m_entries.m_batch = m_outer;
            if (!m_outer)
                m_entries.m_caughtUpInBatch = false;
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DesktopEntries& m_entries;
        bool m_outer;
    };

    /// The application entry in any file, its id the file name without ".desktop"; none when the file cannot be read
    /// or is not a shown application entry.
    static std::optional<DesktopEntry> readFile(const QString& path);

    /// The keys of an entry's [Desktop Entry] group with their values, string escapes undone; the first of a
    /// repeated key stands.
    static QHash<QString, QString> mainGroupValues(const QByteArray& text);

    /// The application folders, most important first.
    static QStringList applicationFolders();

    /// The argument vector of an Exec= value (its string escapes already undone) with its field codes left out:
    /// blanks separate the arguments, double quotes group them, and inside quotes a backslash keeps a following `"`,
    /// `` ` ``, `$` or `\`. Field codes (%f %F %u %U %i %c %k, the deprecated ones, any other character after %) are
    /// removed, an argument made of field codes alone with them; "%%" is a percent sign. Empty when the value is
    /// malformed (an unclosed quote) or names no program.
    static QStringList execArguments(const QString& exec);

    /// The program an Exec= value runs, found on PATH (nothing is run); empty when there is none.
    static QString programOfExec(const QString& exec);
    /// The canonical path of the executable file of that name in the first absolute folder of $PATH that holds one;
    /// empty when none does, or when the name holds a "/".
    static QString programOnSearchPath(const QString& program);

    /// Whether the program (a path, links resolved) only starts other programs, so that a process running it may be
    /// any program's: a shell, `env`, a script interpreter, or a package system's launcher (`flatpak`, `snap`).
    static bool isLauncher(const QString& program);
    /// Whether the program (a path, links resolved) lies in a folder that many programs share, or in one that holds
    /// such a folder: a folder of $PATH, /usr/bin, /bin, /usr/sbin, /sbin, /usr/local/bin, /usr/games, /usr/lib,
    /// /usr/libexec, /opt, /snap/bin, ~/bin, ~/.local/bin and the folders of Flatpak's exported programs.
    static bool liesInSharedFolder(const QString& program);

private:
    template <typename Match> const DesktopEntry* find(Match match);
    void ensureFresh();
    void rescan();
    QString folderSignature() const;

    std::vector<DesktopEntry> m_entries;
    QString m_signature;
    bool m_stale = true;
    bool m_watchFolders = true;
    bool m_batch = false;
    bool m_caughtUpInBatch = false;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

} // namespace tessavane::desktop
