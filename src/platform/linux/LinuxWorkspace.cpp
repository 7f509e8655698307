#include "LinuxWorkspace.h"

#include "LogindSessionWatcher.h"
#include "X11ActiveWindowWatcher.h"
#include "X11Connection.h"
#include "XdgSchemeHandlers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

namespace tessavane::desktop {

LinuxWorkspace::LinuxWorkspace()
    : m_x11(std::make_unique<X11Connection>())
    , m_logind(std::make_unique<LogindSessionWatcher>([this](platform::SessionEvent event) { sessionEvent(event); })) {
    // Every event has its list from the start, so that the map never changes while events are delivered.
    for (auto event : {platform::SessionEvent::willSleep, platform::SessionEvent::didWake,
                       platform::SessionEvent::screensDidSleep, platform::SessionEvent::screensDidWake,
                       platform::SessionEvent::sessionDidResignActive, platform::SessionEvent::sessionDidBecomeActive})
        m_sessionObservers[event];
    m_activeWindow = std::make_unique<X11ActiveWindowWatcher>(
        *m_x11,
        [this](const std::optional<platform::RunningApplication>& application) { applicationActivated(application); });
    std::lock_guard lock(m_announcedMutex);
    m_announced = m_activeWindow->activeApplication();
}

// The watcher goes before the connection it reads.
LinuxWorkspace::~LinuxWorkspace() {
    m_activeWindow.reset();
    m_x11.reset();
}

bool LinuxWorkspace::openUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!url.isValid() || !XdgSchemeHandlers::isValidScheme(scheme))
        return false;
    const bool byDefault = scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
                           scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
    // Another scheme must have its own handler: handing it to the desktop anyway could end in a browser.
    if (!byDefault && !XdgSchemeHandlers::hasHandler(scheme))
        return false;
    // Qt's desktop services need the graphical application object.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

void LinuxWorkspace::revealInFileManager(const QStringList& paths) {
    QStringList uris;
    for (const QString& path : paths)
        if (!path.isEmpty())
            uris.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
    if (uris.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Fire and forget: the answer (or an error when no file manager offers the service) changes nothing.
    bus.asyncCall(call);
}

platform::Subscription LinuxWorkspace::onApplicationDidBecomeActive(std::function<void()> observer) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || !observer)
        return {};
    const QMetaObject::Connection connection =
        QObject::connect(application, &QGuiApplication::applicationStateChanged, application,
                         [observer = std::move(observer)](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive)
                                 observer();
                         });
    return platform::Subscription([connection] { QObject::disconnect(connection); });
}

std::optional<platform::RunningApplication> LinuxWorkspace::frontmostApplication() const {
    // Xlib's connection is the main thread's; elsewhere the last announcement is the best answer.
    auto* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        return m_activeWindow->activeApplication();
    std::lock_guard lock(m_announcedMutex);
    return m_announced;
}

void LinuxWorkspace::applicationActivated(const std::optional<platform::RunningApplication>& application) {
    {
        std::lock_guard lock(m_announcedMutex);
        m_announced = application;
    }
    m_activationObservers.notify(application);
}

void LinuxWorkspace::sessionEvent(platform::SessionEvent event) {
    if (const auto found = m_sessionObservers.find(event); found != m_sessionObservers.end())
        found->second.notify();
}

platform::Subscription LinuxWorkspace::onApplicationActivated(
    std::function<void(const std::optional<platform::RunningApplication>&)> observer) {
    return m_activationObservers.add(std::move(observer));
}

platform::Subscription LinuxWorkspace::onSessionEvent(platform::SessionEvent event, std::function<void()> observer) {
    const auto found = m_sessionObservers.find(event);
    return found == m_sessionObservers.end() ? platform::Subscription() : found->second.add(std::move(observer));
}

bool LinuxWorkspace::openFile(const QString&) {
    return false;
}

bool LinuxWorkspace::openApplication(const QString&) {
    return false;
}

std::vector<platform::RunningApplication> LinuxWorkspace::runningApplications(const QString&) const {
    return {};
}

bool LinuxWorkspace::activate(const platform::RunningApplication&, bool) {
    return false;
}

void LinuxWorkspace::hide(const platform::RunningApplication&) {}

} // namespace tessavane::desktop
