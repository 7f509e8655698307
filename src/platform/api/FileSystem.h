#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace tessavane::platform {

/// Files and well-known folders. Paths are absolute.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// The user's application support folder (the program keeps its own folder inside it).
    virtual QString applicationSupportFolder() const = 0;

    /// Whether anything exists at the path.
    virtual bool exists(const QString& path) const = 0;

    /// The whole content of a regular file; anything else (a folder, a named pipe, a device) cannot be read, nor can
    /// a file larger than 64 MB (the program's own files are far smaller).
    virtual Result<QByteArray> readAll(const QString& path) const = 0;

    /// Replaces the file's content whole and atomically (a temporary file, then a rename). Fails, leaving the old
    /// content in place, when any byte cannot be written and stored.
    virtual Result<void> writeAtomically(const QString& path, const QByteArray& bytes) = 0;

    /// Removes the temporary files that saves of this path (`writeAtomically`) left behind when they were cut short,
    /// except those of a save that may still be running in another process. Best effort; reports nothing.
    virtual void removeLeftoverTemporaries(const QString& path) = 0;

    /// Creates the folder and every missing folder above it; an existing folder is no error.
    virtual Result<void> createFolders(const QString& path) = 0;

    /// Moves (renames) an item. Fails when something already exists at the destination.
    virtual Result<void> moveItem(const QString& from, const QString& to) = 0;

    /// The user's downloads folder.
    virtual QString downloadsFolder() const = 0;

    /// The current user's home folder.
    virtual QString homeFolder() const = 0;

    /// Whether a folder exists at the path.
    virtual bool isDirectory(const QString& path) const = 0;

    /// A point in time at the file system's full precision.
    using FileTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

    /// One item of a folder listing, with its content modification time when it can be read.
    struct FolderItem {
        QString path;
        std::optional<FileTime> modified;
    };

    /// The items directly inside a folder, hidden ones left out, in the order the file system lists them.
    virtual Result<std::vector<FolderItem>> listFolder(const QString& path) const = 0;

    /// A resource compiled into the program, by file name ("default-config.json"); absent when there is none.
    virtual std::optional<QByteArray> resource(const QString& name) const = 0;
};

} // namespace tessavane::platform
