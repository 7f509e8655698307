#pragma once

#include "platform/api/FileSystem.h"

namespace tessavane::desktop {

/// Local files, and the XDG data folder as the application support folder.
class LinuxFileSystem final : public platform::FileSystem {
public:
    /// $XDG_DATA_HOME when absolute, else $HOME/.local/share.
    QString applicationSupportFolder() const override;

    /// Whether anything (a dangling symbolic link too) exists at the path.
    bool exists(const QString& path) const override;

    /// The whole content of a regular file of at most 64 MB (`LocalFiles::kReadLimit`).
    platform::Result<QByteArray> readAll(const QString& path) const override;

    /// Replaces the file through a temporary file in the same folder, flushed to the disk, and a rename.
    platform::Result<void> writeAtomically(const QString& path, const QByteArray& bytes) override;

    /// Removes the temporary files of saves of this path whose process has ended.
    void removeLeftoverTemporaries(const QString& path) override;

    /// Creates the folder with every missing folder above it.
    platform::Result<void> createFolders(const QString& path) override;

    /// Renames an item; fails when the destination exists.
    platform::Result<void> moveItem(const QString& from, const QString& to) override;

    /// XDG's download folder (user-dirs.dirs), else $HOME/Downloads.
    QString downloadsFolder() const override;

    /// $HOME (the root folder when it is unset).
    QString homeFolder() const override;

    bool isDirectory(const QString& path) const override;

    /// The visible items of the folder, in the file system's order.
    platform::Result<std::vector<FolderItem>> listFolder(const QString& path) const override;

    /// A resource compiled into the program.
    std::optional<QByteArray> resource(const QString& name) const override;
};

} // namespace tessavane::desktop
