/*
 * Carries out file operations by handing each to LocalFiles with its arguments unchanged and
 * returning the result as it comes, errors included. Only the locations of standard folders are
 * found elsewhere, through XdgDirectories, QStandardPaths and QDir. The class adds no fields, so
 * no call here depends on an earlier one.
 */
#include "LinuxFileSystem.h"

#include "platform/linux/xdg/XdgDirectories.h"
#include "platform/support/LocalFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace tessavane::desktop {

namespace LocalFiles = platform::LocalFiles;
using platform::Result;

QString LinuxFileSystem::applicationSupportFolder() const {
    return XdgDirectories::dataHome();
}

bool LinuxFileSystem::exists(const QString& path) const {
    return LocalFiles::exists(path);
}

Result<QByteArray> LinuxFileSystem::readAll(const QString& path) const {
    return LocalFiles::readAll(path);
}

Result<void> LinuxFileSystem::writeAtomically(const QString& path, const QByteArray& bytes) {
    return LocalFiles::writeAtomically(path, bytes);
}

void LinuxFileSystem::removeLeftoverTemporaries(const QString& path) {
    // Expects the path given to writeAtomically, not the path of a temporary file.
    LocalFiles::removeLeftoverTemporaries(path);
}

Result<void> LinuxFileSystem::createFolders(const QString& path) {
    return LocalFiles::createFolders(path);
}

Result<void> LinuxFileSystem::moveItem(const QString& from, const QString& to) {
    return LocalFiles::moveItem(from, to);
}

QString LinuxFileSystem::downloadsFolder() const {
    // Qt names the folder without creating it, so a caller about to write there must allow for its
    // absence.
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString LinuxFileSystem::homeFolder() const {
    return QDir::homePath();
}

bool LinuxFileSystem::isDirectory(const QString& path) const {
    return LocalFiles::isDirectory(path);
}

Result<std::vector<LinuxFileSystem::FolderItem>> LinuxFileSystem::listFolder(const QString& path) const {
    return LocalFiles::listFolder(path);
}

std::optional<QByteArray> LinuxFileSystem::resource(const QString& name) const {
    return LocalFiles::compiledResource(name);
}

} // namespace tessavane::desktop
