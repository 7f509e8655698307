#include "LinuxLauncher.h"

#include "LinuxApplicationNames.h"
#include "LinuxConsole.h"
#include "LinuxRunningApplications.h"
#include "LinuxSessionEnvironment.h"
#include "platform/linux/functions/DisplayFunctions.h"
#include "platform/linux/xdg/DesktopEntries.h"
#include "platform/linux/xdg/DesktopLauncher.h"
#include "platform/linux/xdg/XdgSchemeHandlers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>

#include <utility>
#include <vector>

namespace tessavane::desktop {
namespace {

// The Apple platform's own applications that this desktop has nothing like, with the name the console gives them.
std::optional<QString> applicationWithoutCounterpart(const QString& path) {
    static const std::pair<QString, QString> applications[] = {
        {QStringLiteral("/System/Applications/Apps.app"), QStringLiteral("the Apps view")},
        {QStringLiteral("/System/Applications/Mission Control.app"), QStringLiteral("Mission Control")},
        {QStringLiteral("/System/Applications/Utilities/Screenshot.app"), QStringLiteral("the Screenshot utility")},
        {QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/Applications/AirDrop.app"),
         QStringLiteral("AirDrop")},
    };
    for (const auto& [applicationPath, name] : applications)
        if (path == applicationPath)
            return name;
    return std::nullopt;
}

// A web address, a file or a folder, opened as the desktop opens it: by its opener (`xdg-open`), started with the limit
// of open files this program was started with. Qt's desktop services would start the same opener with the raised
// one; they remain for a desktop without it, and need the graphical application object.
bool openWithTheDesktop(const QUrl& url) {
    if (!DesktopLauncher::desktopOpenerPath().isEmpty())
        return DesktopLauncher::openWithDesktopOpener(url);
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QDesktopServices::openUrl(url);
}

} // namespace

LinuxLauncher::LinuxLauncher(LinuxRunningApplications& running) : m_running(running) {}

LinuxLauncher::~LinuxLauncher() = default;

bool LinuxLauncher::onMainThread() {
    return LinuxRunningApplications::onMainThread();
}

bool LinuxLauncher::openUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!url.isValid() || !XdgSchemeHandlers::isValidScheme(scheme))
        return false;
    const bool byDefault = scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
                           scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
    if (!byDefault) {
        // Another scheme opens in the application that handles it, or not at all: handing it to the desktop's
        // generic opener could end in a browser.
        const QString handler = schemeHandlerPath(scheme);
        return !handler.isEmpty() && DesktopLauncher::launchEntry(handler, {url.toString(QUrl::FullyEncoded)});
    }
    return openWithTheDesktop(url);
}

QString LinuxLauncher::schemeHandlerPath(const QString& scheme) {
    if (onMainThread()) {
        const DesktopEntry* handler = XdgSchemeHandlers::preferredHandler(scheme, m_running.desktopEntries());
        return handler ? handler->path : QString();
    }
    // The watched index belongs to the main thread.
    DesktopEntries entries;
    const DesktopEntry* handler = XdgSchemeHandlers::preferredHandler(scheme, entries);
    return handler ? handler->path : QString();
}

void LinuxLauncher::revealInFileManager(const QStringList& paths) {
    QStringList uris;
    QString firstFolder;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (firstFolder.isEmpty())
            firstFolder = info.absolutePath();
        uris.append(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded));
    }
    if (uris.isEmpty())
        return;
    const auto openFolder = [firstFolder] { openWithTheDesktop(QUrl::fromLocalFile(firstFolder)); };
    if (!LinuxSessionEnvironment::hasSessionBus()) {
        openFolder();
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // An error answer means that no file manager offers the service.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [openFolder](QDBusPendingCallWatcher* finished) {
                         if (finished->isError())
                             openFolder();
                         finished->deleteLater();
                     });
}

std::optional<QString> LinuxLauncher::applicationIdentifier(const QString& applicationPath) const {
    if (onMainThread())
        if (const DesktopEntry* entry =
                m_running.desktopEntries().byPath(QFileInfo(applicationPath).absoluteFilePath()))
            return entry->id;
    const std::optional<DesktopEntry> entry = DesktopEntries::readFile(applicationPath);
    if (!entry)
        return std::nullopt;
    return entry->id;
}

std::optional<QString> LinuxLauncher::applicationName(const QString& applicationPath) const {
    QString name;
    if (const DesktopEntry* entry =
            onMainThread() ? m_running.desktopEntries().byPath(QFileInfo(applicationPath).absoluteFilePath()) : nullptr)
        name = entry->name;
    else if (const std::optional<DesktopEntry> read = DesktopEntries::readFile(applicationPath))
        name = read->name;
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return name;
}

std::optional<platform::InstalledApplication>
LinuxLauncher::installedApplication(const QString& bundleIdentifier) const {
    const auto describe = [](const DesktopEntry& entry) {
        return platform::InstalledApplication{entry.id,
                                              entry.path,
                                              entry.name,
                                              entry.iconName,
                                              entry.program,
                                              !entry.program.isEmpty() && DesktopEntries::isLauncher(entry.program),
                                              DesktopEntries::liesInSharedFolder(entry.program),
                                              entry.sandbox};
    };
    if (onMainThread()) {
        const DesktopEntry* entry = m_running.desktopEntries().byId(bundleIdentifier);
        return entry ? std::optional(describe(*entry)) : std::nullopt;
    }
    // The watched index belongs to the main thread; background work shares one that checks the folders at each
    // question instead (a scan asks dozens in a row).
    std::lock_guard lock(m_backgroundEntriesMutex);
    if (!m_backgroundEntries)
        m_backgroundEntries = std::make_unique<DesktopEntries>(false);
    m_backgroundEntries->catchUp();
    const DesktopEntry* entry = m_backgroundEntries->byId(bundleIdentifier);
    return entry ? std::optional(describe(*entry)) : std::nullopt;
}

platform::ApplicationAliases LinuxLauncher::applicationAliases(const QString& bundleIdentifier) const {
    const LinuxApplicationNames* names = linuxNamesOf(bundleIdentifier);
    if (!names)
        return {};
    platform::ApplicationAliases aliases{names->desktopEntries + names->windowClasses, names->processNames};
    aliases.identifiers.removeDuplicates();
    return aliases;
}

bool LinuxLauncher::openFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return openWithTheDesktop(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool LinuxLauncher::openApplication(const QString& path) {
    if (path.isEmpty())
        return false;
    if (const auto missing = applicationWithoutCounterpart(path)) {
        LinuxConsole().line(QStringLiteral("This desktop does not provide %1.").arg(*missing));
        return false;
    }
    // The Apple platform's screen saver is this desktop's X screen saver.
    if (path == QStringLiteral("/System/Library/CoreServices/ScreenSaverEngine.app") && onMainThread()) {
        LinuxConsole console;
        return displayFunctions::activateScreenSaver(m_running.connection(), console);
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::optional<DesktopEntry> entry = DesktopEntries::readFile(absolute);
    if (!entry) {
        // A program that runs already is brought to the front, as an entry's application is: the application
        // whose process runs it, also when the desktop knows that application by its entry.
        if (onMainThread()) {
            std::vector<platform::RunningApplication> running;
            for (const platform::RunningApplication& application : m_running.allRunningApplications())
                if (m_running.runsProgram(application, absolute))
                    running.push_back(application);
            if (!running.empty())
                return m_running.activate(m_running.preferredInstance(running), false);
        }
        return DesktopLauncher::launchExecutable(absolute);
    }
    if (onMainThread()) {
        // The running application is known by the id its entry has in the index (folders joined with "-"). The id
        // is copied: naming the windows may rescan the index, which frees the entry.
        const DesktopEntry* indexed = m_running.desktopEntries().byPath(absolute);
        const QString id = indexed ? indexed->id : entry->id;
        const auto running = m_running.runningApplications(id);
        if (!running.empty())
            return m_running.activate(m_running.preferredInstance(running), false);
    }
    return DesktopLauncher::launchEntry(entry->path);
}

} // namespace tessavane::desktop
