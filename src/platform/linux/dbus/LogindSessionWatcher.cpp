/*
 * Turns two logind signals into session events for one handler. The constructor subscribes to the
 * sleep signal at once and asks logind, without blocking, for the session's object path;
 * sessionFound then subscribes to property changes on that path. Sleep events therefore do not
 * depend on the session lookup, while a session switch before its reply goes unseen. m_active
 * holds the last reported state, to drop repeats.
 */
#include "LogindSessionWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <unistd.h>

namespace tessavane::desktop {
namespace {

const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

} // namespace

LogindSessionWatcher::LogindSessionWatcher(Handler handler) : m_handler(std::move(handler)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // The slot is found by its written signature, so renaming it or changing its parameters breaks
    // the connection at run time, not at build time.
    bus.connect(service, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                SLOT(handlePrepareForSleep(bool)));
    // The session's object path is asked of logind; its Active property changes are signalled on that path only.
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    // Without a session id in the environment, logind is asked which session this process belongs
    // to. The cast matters, since D-Bus arguments are typed and GetSessionByPID takes an unsigned
    // 32-bit number.
    QDBusMessage call =
        sessionId.isEmpty()
            ? QDBusMessage::createMethodCall(service, managerPath, managerInterface, QStringLiteral("GetSessionByPID"))
                  << static_cast<uint>(::getpid())
            : QDBusMessage::createMethodCall(service, managerPath, managerInterface, QStringLiteral("GetSession"))
                  << sessionId;
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, &LogindSessionWatcher::sessionFound);
}

LogindSessionWatcher::~LogindSessionWatcher() = default;

void LogindSessionWatcher::sessionFound(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    // With no path there is nothing to listen on; sleep and wake still arrive.
    if (reply.isError())
        return;
    QDBusConnection::systemBus().connect(
        service, reply.value().path(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), this, SLOT(handlePropertiesChanged(QString, QVariantMap, QStringList)));
}

void LogindSessionWatcher::handlePrepareForSleep(bool start) {
    if (m_handler)
        m_handler(start ? platform::SessionEvent::willSleep : platform::SessionEvent::didWake);
}

void LogindSessionWatcher::handlePropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                                   const QStringList&) {
    // PropertiesChanged serves every interface of the object, so changes of the others are dropped
    // here.
    if (interfaceName != sessionInterface)
        return;
    const auto found = changed.find(QStringLiteral("Active"));
    if (found == changed.end())
        return;
    QVariant value = found.value();
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.metaType() != QMetaType::fromType<bool>())
        return;
    const bool active = value.toBool();
    // Only a switch is an event; a repeated value says nothing new.
    if (m_active == active)
        return;
    // m_active starts empty, which equals neither true nor false, so the first Active value is
    // reported whichever it is; after true, another true stops above and false gets here.
    m_active = active;
    if (m_handler)
        m_handler(active ? platform::SessionEvent::sessionDidBecomeActive
                         : platform::SessionEvent::sessionDidResignActive);
}

} // namespace tessavane::desktop
