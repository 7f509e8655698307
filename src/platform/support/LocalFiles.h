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

/// The largest file `readAll` reads unless told otherwise: the program's own files are far smaller, and a larger one
/// (a sparse file of any size, say) is no file of the program's, so reading it would only exhaust the memory.
inline constexpr qsizetype kReadLimit = qsizetype(64) * 1024 * 1024;

bool exists(const QString& path);
/// Whether nothing is at the path, as far as can be told: false when a folder on the way cannot be searched or is not
/// a folder at all, so that an item that may be there, or a path that cannot be used, is never taken for absent.
bool isMissing(const QString& path);
/// The whole content of a regular file of at most `limit` bytes; a larger one fails without being read to its end.
Result<QByteArray> readAll(const QString& path, qsizetype limit = kReadLimit);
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
