#include "LinuxUserDefaults.h"

#include "DefaultsJsonFormat.h"
#include "platform/linux/xdg/XdgDirectories.h"
#include "platform/support/LocalFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QThread>

namespace tessavane::desktop {

namespace LocalFiles = platform::LocalFiles;

namespace {

// Editors and other programs often save in several steps (truncate and write, or write and rename); waiting this
// long after the last notification reads the finished file once instead of every step.
constexpr int kReloadDelayMilliseconds = 100;

} // namespace

LinuxUserDefaults::LinuxUserDefaults(platform::Console& console, QString filePath)
    : m_console(console)
    , m_filePath(std::move(filePath))
    , m_folderPath(QFileInfo(m_filePath).absolutePath()) {
    LocalFiles::removeLeftoverTemporaries(m_filePath);
    Reading reading = readFile();
    m_lastKnownContent = reading.content;
    m_unreadableFileInPlace = !reading.document.ok();
    m_foundUnreadableFile = m_unreadableFileInPlace;
    if (reading.document.ok()) {
        DefaultsJsonFormat::Document document = std::move(reading.document).value();
        m_keptEntries = std::move(document.kept);
        replaceStoredValues(std::move(document.values));
    } else {
        m_console.line(QStringLiteral("Failed to read defaults: ") + reading.document.error());
    }

    auto* application = QCoreApplication::instance();
    if (!application)
        return;
    if (QThread::currentThread() == application->thread()) {
        startWatching();
    } else {
        // The watcher has to live on the main thread; set it up there on the next turn (or never, when this store
        // is gone by then, since the call goes with its context).
        m_mainThreadContext = std::make_unique<QObject>();
        m_mainThreadContext->moveToThread(application->thread());
        QMetaObject::invokeMethod(
            m_mainThreadContext.get(), [this] { startWatching(); }, Qt::QueuedConnection);
    }
}

LinuxUserDefaults::~LinuxUserDefaults() = default;

QString LinuxUserDefaults::defaultFilePath() {
    return XdgDirectories::configHome() + QStringLiteral("/Tessavane/defaults.json");
}

void LinuxUserDefaults::persist(const Values& stored) {
    (void)stored;
    std::lock_guard lock(m_fileMutex);
    // The values as they are now, not the snapshot: writes from two threads may arrive out of order, and the file
    // must end up with the latest values. Entries this version could not decode go back as they were, until a value
    // is stored in their place.
    const Values values = storedValues();
    m_keptEntries = DefaultsJsonFormat::stillKept(m_keptEntries, values);
    const QByteArray bytes = DefaultsJsonFormat::encode(values, m_keptEntries);
    auto written = LocalFiles::createFolders(m_folderPath);
    if (written && m_unreadableFileInPlace)
        written = keepUnreadableFileAside();
    if (written)
        written = LocalFiles::writeAtomically(m_filePath, bytes);
    if (written) {
        m_lastKnownContent = bytes;
        m_lastReportedWriteError.clear();
        return;
    }
    // The values stay in memory; repeating the same failure on every change would only flood the console.
    if (written.error() != m_lastReportedWriteError) {
        m_lastReportedWriteError = written.error();
        m_console.line(QStringLiteral("Failed to save defaults: ") + written.error());
    }
}

platform::Result<void> LinuxUserDefaults::keepUnreadableFileAside() {
    if (LocalFiles::isMissing(m_filePath)) {
        m_unreadableFileInPlace = false;
        return {};
    }
    const QString base = m_filePath + QStringLiteral(".broken-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString backup = base;
    for (int n = 2; LocalFiles::exists(backup); ++n)
        backup = base + QStringLiteral("-%1").arg(n);
    const auto moved = LocalFiles::moveItem(m_filePath, backup);
    if (!moved)
        return platform::Result<void>::failure(
            QStringLiteral("the unreadable file could not be kept aside (%1)").arg(moved.error()));
    m_unreadableFileInPlace = false;
    m_console.line(QStringLiteral("The unreadable defaults file was kept as ") + backup);
    return {};
}

LinuxUserDefaults::Reading LinuxUserDefaults::readFile() const {
    // A folder that cannot be searched hides the file: that is an unreadable file, not a first start.
    if (LocalFiles::isMissing(m_filePath))
        return {std::nullopt, DefaultsJsonFormat::Document{}};
    auto bytes = LocalFiles::readAll(m_filePath);
    if (!bytes)
        return {QByteArray(), platform::Result<DefaultsJsonFormat::Document>::failure(bytes.error())};
    auto document = DefaultsJsonFormat::decodeDocument(bytes.value());
    if (!document)
        return {bytes.value(), platform::Result<DefaultsJsonFormat::Document>::failure(
                                   m_filePath + QStringLiteral(": ") + document.error())};
    return {bytes.value(), std::move(document)};
}

void LinuxUserDefaults::startWatching() {
    m_reloadDelay = std::make_unique<QTimer>();
    m_reloadDelay->setSingleShot(true);
    m_reloadDelay->setInterval(kReloadDelayMilliseconds);
    QObject::connect(m_reloadDelay.get(), &QTimer::timeout, m_reloadDelay.get(), [this] { reloadFromFile(); });

    m_watcher = std::make_unique<QFileSystemWatcher>();
    const auto changed = [this] {
        // A rename onto the file replaces its inode and ends the watch on it, so watch the path again each time.
        watchPaths();
        m_reloadDelay->start();
    };
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, m_watcher.get(), changed);
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(), changed);
    watchPaths();
}

void LinuxUserDefaults::watchPaths() {
    const QStringList files = m_watcher->files();
    const QStringList folders = m_watcher->directories();
    if (!files.contains(m_filePath) && QFileInfo(m_filePath).isFile())
        m_watcher->addPath(m_filePath);
    if (!folders.contains(m_folderPath) && QFileInfo(m_folderPath).isDir())
        m_watcher->addPath(m_folderPath);
    // Until the folder exists, its parent tells when it appears.
    const QString parent = QFileInfo(m_folderPath).absolutePath();
    const bool watchParent = !QFileInfo(m_folderPath).isDir() && QFileInfo(parent).isDir();
    if (watchParent && !folders.contains(parent))
        m_watcher->addPath(parent);
    else if (!watchParent && folders.contains(parent))
        m_watcher->removePath(parent);
}

void LinuxUserDefaults::reloadFromFile() {
    watchPaths();
    std::optional<Reading> reading;
    Values values;
    {
        std::lock_guard lock(m_fileMutex);
        reading.emplace(readFile());
        // The program's own writes, and notifications that changed nothing, are not news.
        if (reading->content == m_lastKnownContent)
            return;
        m_lastKnownContent = reading->content;
        m_unreadableFileInPlace = !reading->document.ok();
        if (reading->document.ok()) {
            DefaultsJsonFormat::Document document = std::move(reading->document).value();
            m_keptEntries = std::move(document.kept);
            values = std::move(document.values);
        }
    }
    if (!reading->document.ok()) {
        // Keep the values in memory: the file may be half-way through an edit, and the next change keeps it aside
        // before it writes.
        m_console.line(QStringLiteral("Failed to read defaults: ") + reading->document.error());
        return;
    }
    // A file removed from outside empties the store, as deleting the defaults would.
    replaceStoredValues(std::move(values));
}

} // namespace tessavane::desktop
