#include "BusCall.h"

#include "platform/linux/LinuxSessionEnvironment.h"

#include <QDBusConnectionInterface>

#include <atomic>

namespace tessavane::desktop {
namespace {

// Long enough for a service that starts on demand, short enough that a hung one does not stall the program.
constexpr int kBusCallTimeoutMs = 5000;

QString nextBusConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("tessavane-call-%1").arg(++counter);
}

// Without a session bus no connection is tried: D-Bus would start a bus of its own for it.
QDBusConnection connectionTo(BusCall::Bus bus, const QString& name) {
    if (bus == BusCall::Bus::session && !LinuxSessionEnvironment::hasSessionBus())
        return QDBusConnection(name);
    return QDBusConnection::connectToBus(
        bus == BusCall::Bus::system ? QDBusConnection::SystemBus : QDBusConnection::SessionBus, name);
}

} // namespace

BusCall::BusCall(Bus bus, QString service)
    : m_service(std::move(service))
    , m_connectionName(nextBusConnectionName())
    , m_connection(connectionTo(bus, m_connectionName)) {}

BusCall::~BusCall() {
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool BusCall::connected() const {
    return m_connection.isConnected();
}

bool BusCall::serviceRuns() const {
    if (!connected())
        return false;
    const QDBusConnectionInterface* bus = m_connection.interface();
    return bus && bus->isServiceRegistered(m_service).value();
}

QDBusMessage BusCall::call(const QString& path, const QString& interface, const QString& method,
                           const QVariantList& arguments) const {
    QDBusMessage message = QDBusMessage::createMethodCall(m_service, path, interface, method);
    message.setArguments(arguments);
    return m_connection.call(message, QDBus::Block, kBusCallTimeoutMs);
}

QString BusCall::busName(Bus bus) {
    return bus == Bus::system ? QStringLiteral("system bus") : QStringLiteral("session bus");
}

} // namespace tessavane::desktop
