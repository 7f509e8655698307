#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace tessavane::desktop {

/// Calls to one service on the system or session bus, over a connection of their own that is closed with this object,
/// so that a bus that went away and came back is met afresh by the next call.
class BusCall {
public:
    enum class Bus {
        system,
        session
    };

    BusCall(Bus bus, QString service);
    ~BusCall();
    BusCall(const BusCall&) = delete;
    BusCall& operator=(const BusCall&) = delete;

    /// Whether the bus could be reached. Without a session bus (`LinuxSessionEnvironment::hasSessionBus`) none is
    /// tried.
    bool connected() const;
    /// Whether a program owns the service's name on the bus.
    bool serviceRuns() const;
    /// Calls a method of the service and waits for its reply (a few seconds at most): the reply, or an error message.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const;
    /// The connection, for what a reply carries (file descriptors).
    const QDBusConnection& connection() const { return m_connection; }

    /// "system bus" or "session bus".
    static QString busName(Bus bus);

private:
    QString m_service;
    QString m_connectionName;
    QDBusConnection m_connection;
};

} // namespace tessavane::desktop
