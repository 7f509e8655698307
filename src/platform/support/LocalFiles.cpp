#include "LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString describeSystemError(const QString& path, int error) {
    return QStringLiteral("%1: %2").arg(path, qt_error_string(error));
}

// Saves follow symbolic links, so that a linked file (kept in a folder of its own, say) stays linked.
QString finalPath(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 32 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Temporary files of a save are hidden, named after the file they replace and the process that writes them:
// ".config.json.tmp-<pid>-<six letters or digits>".
QString temporaryPrefix(const QString& fileName) {
    return QStringLiteral(".%1.tmp-").arg(fileName);
}

QString randomSuffix() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)]);
    return suffix;
}

// The process whose save the name is a temporary of: the prefix, the saving process's id (one to ten digits), '-' and
// six ASCII letters or digits; none for any other name. Read by hand: a regular expression, or a name filter, would
// load and compile the regular-expression engine at every start.
std::optional<qint64> temporaryOwner(QStringView name, QStringView prefix) {
    if (!name.startsWith(prefix))
        return std::nullopt;
    const QStringView rest = name.mid(prefix.size());
    const qsizetype dash = rest.indexOf(u'-');
    constexpr qsizetype kSuffixLength = 6;
    if (dash < 1 || dash > 10 || rest.size() != dash + 1 + kSuffixLength)
        return std::nullopt;
    const auto isAsciiDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto isAsciiLetterOrDigit = [&](QChar c) {
        return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const QStringView digits = rest.first(dash);
    const QStringView suffix = rest.last(kSuffixLength);
    if (!std::all_of(digits.begin(), digits.end(), isAsciiDigit) ||
        !std::all_of(suffix.begin(), suffix.end(), isAsciiLetterOrDigit))
        return std::nullopt;
    return digits.toLongLong();
}

bool processIsRunning(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool writeWhole(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool isMissing(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
        return false;
    // Not ENOTDIR: a file where a folder on the way belongs is something there, in the way, not a place to begin at.
    return errno == ENOENT;
}

Result<QByteArray> readAll(const QString& path, qsizetype limit) {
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
    const auto fail = [&](const QString& description) {
        ::close(fd);
        return Result<QByteArray>::failure(description);
    };
    if (::fstat(fd, &info) != 0)
        return fail(describeSystemError(path, errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("%1: not a regular file").arg(path));
    const auto tooLarge = [&] {
        return fail(QStringLiteral("%1: larger than %2 bytes, too large to read").arg(path).arg(limit));
    };
    // The size may be anything (a sparse file of terabytes) and may be wrong (a file still growing, or one of /proc
    // that says 0): it only sizes the first allocation, and the reading itself stops past the limit.
    if (info.st_size > limit)
        return tooLarge();

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::max<off_t>(info.st_size, 0)));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return fail(describeSystemError(path, errno));
        if (count == 0)
            break;
        if (count > limit - bytes.size())
            return tooLarge();
        bytes.append(buffer, static_cast<qsizetype>(count));
    }
    ::close(fd);
    return bytes;
}

Result<void> writeAtomically(const QString& path, const QByteArray& bytes) {
    const QString target = finalPath(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    const QString prefix = folder + '/' + temporaryPrefix(targetInfo.fileName()) + QString::number(::getpid()) + '-';

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(prefix + randomSuffix());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Result<void>::failure(describeSystemError(path, errno));
    }
    if (fd < 0)
        return Result<void>::failure(describeSystemError(path, EEXIST));

    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return Result<void>::failure(describeSystemError(path, error));
    };
    // The file keeps the access rights it had.
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        (void)::fchmod(fd, existing.st_mode & 07777);
    // Every byte must be on the disk before the name moves over: a full disk must fail the save, never leave a
    // short or empty file in place of the old one.
    if (!writeWhole(fd, bytes) || ::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    // Make the rename itself durable. The new content is in place either way, so a failure here changes nothing.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        (void)::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

void removeLeftoverTemporaries(const QString& path) {
    const QFileInfo target(finalPath(path));
    const QString prefix = temporaryPrefix(target.fileName());
    const QDir folder = target.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const auto owner = temporaryOwner(name, prefix);
        // A save of a process that still runs may be under way.
        if (!owner || processIsRunning(*owner))
            continue;
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        struct stat info {};
        if (::lstat(file.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(file.constData());
    }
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
    // Why the item cannot be reached (a folder on the way that cannot be searched, say), which the file's own
    // report would only call missing.
    struct stat status {};
    if (::lstat(QFile::encodeName(from).constData(), &status) != 0)
        return Result<void>::failure(describeSystemError(from, errno));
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
