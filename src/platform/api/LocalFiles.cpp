#include "LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace tessavane::platform::LocalFiles {

namespace {
QString describe(const QFileDevice& file, const QString& path) {
    return QStringLiteral("%1: %2").arg(path, file.errorString());
}

// The content modification time in nanoseconds (a link's target's); none when it cannot be read.
std::optional<FileSystem::FileTime> modificationTime(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    using std::chrono::nanoseconds;
    using std::chrono::seconds;
    return FileSystem::FileTime(seconds(status.st_mtim.tv_sec) + nanoseconds(status.st_mtim.tv_nsec));
}
} // namespace

bool exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

Result<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(describe(file, path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(describe(file, path));
    return bytes;
}

Result<void> writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result<void>::failure(describe(file, path));
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return Result<void>::failure(describe(file, path));
    }
    if (!file.commit())
        return Result<void>::failure(describe(file, path));
    return {};
}

Result<void> createFolders(const QString& path) {
    QFileInfo info(path);
    if (info.isDir())
        return {};
    if (info.exists())
        return Result<void>::failure(QStringLiteral("%1: a file of that name exists").arg(path));
    if (!QDir().mkpath(path))
        return Result<void>::failure(QStringLiteral("%1: the folder could not be created").arg(path));
    return {};
}

Result<void> moveItem(const QString& from, const QString& to) {
    if (exists(to))
        return Result<void>::failure(QStringLiteral("%1: an item of that name exists").arg(to));
    QFile file(from);
    if (!file.rename(to))
        return Result<void>::failure(describe(file, from));
    return {};
}

bool isDirectory(const QString& path) {
    return QFileInfo(path).isDir();
}

Result<std::vector<FileSystem::FolderItem>> listFolder(const QString& path) {
    QDir folder(path);
    if (!folder.exists() || !folder.isReadable())
        return Result<std::vector<FileSystem::FolderItem>>::failure(
            QStringLiteral("%1: the folder cannot be read").arg(path));
    std::vector<FileSystem::FolderItem> items;
    const auto entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        items.push_back({entry.absoluteFilePath(), modificationTime(entry.absoluteFilePath())});
    return items;
}

std::optional<QByteArray> compiledResource(const QString& name) {
    QFile file(QStringLiteral(":/resources/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace tessavane::platform::LocalFiles
