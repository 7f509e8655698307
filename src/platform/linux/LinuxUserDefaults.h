#pragma once

#include "DefaultsJsonFormat.h"
#include "platform/api/Console.h"
#include "platform/api/Result.h"
#include "platform/api/UserDefaults.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>

#include <memory>
#include <mutex>
#include <optional>

namespace tessavane::desktop {

/// User defaults kept in a typed JSON file (see `DefaultsJsonFormat`), written whole and atomically after every
/// change. While an application object exists the file is watched from the main thread, so that an edit made by
/// another program is read and announced as a change.
class LinuxUserDefaults final : public platform::UserDefaults {
public:
    /// Removes what interrupted saves left behind and loads the file. A missing file is an empty store; an unreadable
    /// or malformed one (also one in a folder that cannot be searched) is reported on the console and the store
    /// starts empty. Such a file stays where it is, for
    /// the user to repair, until the next change: that keeps it aside first ("defaults.json.broken-" and the time)
    /// and says so, or writes nothing while it cannot. A file larger than 64 MB counts as unreadable. Entries that
    /// this version cannot decode (`DefaultsJsonFormat::KeptEntry`) are written back as they were until a value is
    /// stored under their key. Destroy the store on the main thread.
    explicit LinuxUserDefaults(platform::Console& console, QString filePath = defaultFilePath());
    ~LinuxUserDefaults() override;

    /// $XDG_CONFIG_HOME/Tessavane/defaults.json (with $HOME/.config when XDG_CONFIG_HOME is unset or relative).
    static QString defaultFilePath();

    /// Whether the file was there when the store was made but could not be read or decoded (also when it has been
    /// kept aside since).
    bool foundUnreadableStorage() const override { return m_foundUnreadableFile; }

    /// The file that holds the values.
    const QString& filePath() const { return m_filePath; }

protected:
    void persist(const Values& stored) override;

private:
    // What the file held when it was last read or written; absent when there was no file.
    using FileContent = std::optional<QByteArray>;
    struct Reading {
        FileContent content;
        platform::Result<DefaultsJsonFormat::Document> document;
    };

    Reading readFile() const;
    platform::Result<void> keepUnreadableFileAside();
    void startWatching();
    void watchPaths();
    void reloadFromFile();

    platform::Console& m_console;
    const QString m_filePath;
    const QString m_folderPath;
    bool m_foundUnreadableFile = false; // Set once, while the store is made.

    std::mutex m_fileMutex; // Serialises writes and guards the members below.
    FileContent m_lastKnownContent;
    QString m_lastReportedWriteError;
    // The file was last read and could not be used; a write would destroy what the user had.
    bool m_unreadableFileInPlace = false;
    // The entries of the file last read that this version could not take in whole.
    DefaultsJsonFormat::KeptEntries m_keptEntries;

    // Declared last so that they are gone (and call nothing) before the members above.
    std::unique_ptr<QObject> m_mainThreadContext;
    std::unique_ptr<QTimer> m_reloadDelay;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

} // namespace tessavane::desktop
