#include "LinuxWorkspace.h"

#include "XdgSchemeHandlers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>

namespace tessavane::desktop {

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

platform::Subscription LinuxWorkspace::onApplicationActivated(
    std::function<void(const std::optional<platform::RunningApplication>&)> observer) {
    return m_activationObservers.add(std::move(observer));
}

platform::Subscription LinuxWorkspace::onSessionEvent(platform::SessionEvent, std::function<void()> observer) {
    return m_sessionObservers.add(std::move(observer));
}

} // namespace tessavane::desktop
