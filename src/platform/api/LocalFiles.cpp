/*
 * Wraps Qt and POSIX file calls in free functions that hold no state between calls, so each can be
 * used alone and in any order. Most report failure through a `Result` whose text starts with the
 * path concerned, while the existence checks answer with a bool and the resource lookup with an
 * optional. Reading goes through a raw descriptor so that the file's type can be checked; writing
 * goes through a temporary file that replaces the target at the end.
 */
#include "LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavane::platform::LocalFiles {

namespace {
QString describe(const QFileDevice& file, const QString& path) {
    return QStringLiteral("%1: %2").arg(path, file.errorString());
}

QString describeSystemError(const QString& path, int error) {
    return QStringLiteral("%1: %2").arg(path, qt_error_string(error));
}
} // namespace

bool exists(const QString& path) {
    // `QFileInfo::exists` follows links, so a link whose target is gone counts only through the
    // second test.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

Result<QByteArray> readAll(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Opening a named pipe waits for a writer and opening a device can act on it, so look before opening, and
    // open without waiting in case the item was swapped in between.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return Result<QByteArray>::failure(describeSystemError(path, errno));
    if (!S_ISREG(info.st_mode))
        return Result<QByteArray>::failure(QStringLiteral("%1: not a regular file").arg(path));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Result<QByteArray>::failure(describeSystemError(path, errno));
    // The argument is built before the body runs, so `errno` is read before `close` can change it.
    const auto fail = [&](const QString& description) {
        ::close(fd);
        return Result<QByteArray>::failure(description);
    };
    // This asks about the descriptor, not the path, so the answer holds for the very file that is
    // read below.
    if (::fstat(fd, &info) != 0)
        return fail(describeSystemError(path, errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("%1: not a regular file").arg(path));

    QByteArray bytes;
    // The size is only a hint: the loop reads until `read` gives 0. With full reads, 40000 bytes
    // arrive as 16384, 16384 and 7232.
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return fail(describeSystemError(path, errno));
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(count));
    }
    ::close(fd);
    return bytes;
}

Result<void> writeAtomically(const QString& path, const QByteArray& bytes) {
    // Until `commit` succeeds an existing file keeps its old content; returning earlier discards
    // the temporary file.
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
    // Folders have already returned success, so whatever exists here is something else.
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
    // `QDir::System` adds sockets, pipes, devices and broken links; without `QDir::Hidden`,
    // dot-files stay out.
    const auto entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QDateTime modified = entry.lastModified();
        items.push_back({entry.absoluteFilePath(), modified.isValid() ? std::optional(modified) : std::nullopt});
    }
    return items;
}

std::optional<QByteArray> compiledResource(const QString& name) {
    QFile file(QStringLiteral(":/resources/") + name);
    // An empty resource gives an empty array, a missing one gives nothing.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace tessavane::platform::LocalFiles
