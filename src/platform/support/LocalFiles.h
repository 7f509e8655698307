#pragma once

#include "platform/api/FileSystem.h"
#include "platform/api/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tessavane::platform {

/// The plain operations on local files that every backend performs the same way.
namespace LocalFiles {

bool exists(const QString& path);
Result<QByteArray> readAll(const QString& path);
Result<void> writeAtomically(const QString& path, const QByteArray& bytes);
void removeLeftoverTemporaries(const QString& path);
Result<void> createFolders(const QString& path);
Result<void> moveItem(const QString& from, const QString& to);
bool isDirectory(const QString& path);
/// The items directly inside a folder, hidden ones left out, in the file system's order.
Result<std::vector<FileSystem::FolderItem>> listFolder(const QString& path);
/// A resource compiled into the program (under ":/resources/").
std::optional<QByteArray> compiledResource(const QString& name);

} // namespace LocalFiles

} // namespace tessavane::platform
