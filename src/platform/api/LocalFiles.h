#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessavane::platform {

/// The plain operations on local files that every backend performs the same way.
namespace LocalFiles {

bool exists(const QString& path);
Result<QByteArray> readAll(const QString& path);
Result<void> writeAtomically(const QString& path, const QByteArray& bytes);
Result<void> createFolders(const QString& path);
Result<void> moveItem(const QString& from, const QString& to);
/// A resource compiled into the program (under ":/resources/").
std::optional<QByteArray> compiledResource(const QString& name);

} // namespace LocalFiles

} // namespace tessavane::platform
