#pragma once

// Services of the desktop that a test starts for itself and stops after it: a message bus standing for the system
// and session buses, the python3-dbusmock stand-ins of logind, NetworkManager and the settings portal on it, and a
// PulseAudio daemon with a null output.
#include "support/EventLoopWaits.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

namespace tessavane::desktop::testing {

/// A child process of the test that dies with it, whatever way the test ends.
inline std::unique_ptr<QProcess>
startServiceProcess(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start(program, arguments);
    return process;
}

inline void stopServiceProcess(std::unique_ptr<QProcess>& process) {
    if (!process)
        return;
    process->terminate();
    if (!process->waitForFinished(3000))
        process->kill();
    process->waitForFinished(3000);
    process.reset();
}

/// A message bus of the test's own at a place that stays the same for the whole test process (the bus library reads
/// the buses' addresses once per process), named as both the system and the session bus. Started by `start`,
/// stopped with the object; until it is started, both addresses lead nowhere.
class PrivateBus {
public:
    PrivateBus() { nameAsTheBuses(); }

    /// Names the bus's place as both buses. The bus library reads both addresses at the process's first bus
    /// connection, whichever test makes it, so the test program does this before any test runs.
    static void nameAsTheBuses() {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address().toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address().toUtf8());
    }
    ~PrivateBus() {
        stopServiceProcess(m_daemon);
        QFile::remove(socketPath());
    }

    bool start() {
        QFile::remove(socketPath());
        m_daemon = startServiceProcess(
            QStringLiteral("/usr/bin/dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + address()});
        // The socket's file appears before the bus takes connections: ready once one is taken.
        return waitUntil([&] { return QFileInfo::exists(socketPath()) && takesConnections(); }, 5000);
    }

    /// Whether a connection to the bus is taken now.
    static bool takesConnections() {
        const bool connected =
            QDBusConnection::connectToBus(address(), QStringLiteral("tessavane-test-probe")).isConnected();
        QDBusConnection::disconnectFromBus(QStringLiteral("tessavane-test-probe"));
        return connected;
    }

    /// Whether a program owns the name on the bus.
    static bool hasOwner(const QString& name) {
        QDBusConnection bus = QDBusConnection::connectToBus(address(), QStringLiteral("tessavane-test-probe"));
        const bool owned = bus.isConnected() && bus.interface()->isServiceRegistered(name).value();
        QDBusConnection::disconnectFromBus(QStringLiteral("tessavane-test-probe"));
        return owned;
    }

    /// Calls a method on the bus and waits for the reply.
    static QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                             const QString& method, const QVariantList& arguments = {}) {
        QDBusConnection bus = QDBusConnection::connectToBus(address(), QStringLiteral("tessavane-test-call"));
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = bus.call(message, QDBus::Block, 5000);
        QDBusConnection::disconnectFromBus(QStringLiteral("tessavane-test-call"));
        return reply;
    }

    static QString address() { return QStringLiteral("unix:path=") + socketPath(); }

private:
    static QString socketPath() {
        return QDir::temp().filePath(QStringLiteral("tessavane-test-bus-%1").arg(QCoreApplication::applicationPid()));
    }

    std::unique_ptr<QProcess> m_daemon;
};

/// A python3-dbusmock stand-in of a service on the private bus, from one of its templates ("logind",
/// "networkmanager"), or an empty object of its own (`service`, `path`, `interface`).
class MockService {
public:
    MockService(const QString& busName, const QStringList& arguments) : m_busName(busName) {
        m_process = startServiceProcess(QStringLiteral("/usr/bin/python3"),
                                        QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments);
        m_ready = waitUntil([&] { return PrivateBus::hasOwner(m_busName); }, 10000);
    }
    static MockService fromTemplate(const QString& busName, const QString& templateName,
                                    const QString& parameters = {}) {
        QStringList arguments{QStringLiteral("--system"), QStringLiteral("--template"), templateName};
        if (!parameters.isEmpty())
            arguments << QStringLiteral("--parameters") << parameters;
        return MockService(busName, arguments);
    }
    ~MockService() { stopServiceProcess(m_process); }
    MockService(MockService&&) = default;

    bool ready() const { return m_ready; }

    /// A call on the mock's own interface (AddSession, GetMethodCalls, AddMethod, ...).
    QDBusMessage mock(const QString& path, const QString& method, const QVariantList& arguments = {}) const {
        return PrivateBus::call(m_busName, path, QStringLiteral("org.freedesktop.DBus.Mock"), method, arguments);
    }
    /// The arguments of every call of the object's method so far.
    std::vector<QVariantList> callsOf(const QString& path, const QString& method) const {
        const QDBusMessage reply = mock(path, QStringLiteral("GetMethodCalls"), {method});
        std::vector<QVariantList> calls;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return calls;
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            quint64 time = 0;
            QVariantList arguments;
            list.beginStructure();
            list >> time >> arguments;
            list.endStructure();
            calls.push_back(arguments);
        }
        list.endArray();
        return calls;
    }

private:
    QString m_busName;
    std::unique_ptr<QProcess> m_process;
    bool m_ready = false;
};

/// A PulseAudio daemon of the test's own with one null output, reached through $PULSE_SERVER.
class PrivateSoundServer {
public:
    PrivateSoundServer() {
        const QString folder = m_folder.path();
        QDir(folder).mkpath(QStringLiteral("run"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/run"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        m_daemon = startServiceProcess(
            QStringLiteral("/usr/bin/pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"), QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=tessavane_test"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socketPath()},
            environment);
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socketPath()).toUtf8());
        m_ready = waitUntil(
            [&] { return QFileInfo::exists(socketPath()) && !pactl({QStringLiteral("info")}).isEmpty(); }, 10000);
    }
    ~PrivateSoundServer() { stopServiceProcess(m_daemon); }

    bool ready() const { return m_ready; }

    /// What pactl says, in the C locale ("" when it failed).
    QString pactl(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socketPath());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("/usr/bin/pactl"), arguments);
        if (!process.waitForFinished(5000) || process.exitCode() != 0)
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private:
    QString socketPath() const { return m_folder.filePath(QStringLiteral("native")); }

    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_daemon;
    bool m_ready = false;
};

} // namespace tessavane::desktop::testing
