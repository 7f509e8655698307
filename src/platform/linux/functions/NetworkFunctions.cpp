/*
 * Reads and switches Wi-Fi power by getting or setting one NetworkManager property over the system
 * bus. Each request opens its own BusCall, asks networkManagerProblem whether the service can be
 * reached, and only then makes the property call, so no state is kept between requests. A missing
 * bus or service is answered as a launch failure, an error reply as a tool that ran and failed
 * with status 1.
 */
#include "NetworkFunctions.h"

#include "platform/linux/dbus/BusCall.h"

#include <QDBusVariant>

namespace tessavane::desktop::networkFunctions {
namespace {

const QString kNetworkManagerService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kWirelessEnabled = QStringLiteral("WirelessEnabled");

// Why NetworkManager cannot be asked, or an empty text.
QString networkManagerProblem(const BusCall& bus) {
    // The bus is tested before the service, so that a missing bus is named as such and not as a
    // NetworkManager that is not running.
    if (!bus.connected())
        return QStringLiteral("There is no system bus for Wi-Fi power.");
    if (!bus.serviceRuns())
        return QStringLiteral(
            "NetworkManager (org.freedesktop.NetworkManager) is not running, needed for Wi-Fi power.");
    return {};
}

platform::ProcessResult setWifiPower(ToolStandInCall& call, bool on) {
    const BusCall bus(BusCall::Bus::system, kNetworkManagerService);
    if (const QString problem = networkManagerProblem(bus); !problem.isEmpty())
        return toolAnswers::unavailable(call.console, problem);
    // Set takes its value as a D-Bus variant, so the bool is wrapped in QDBusVariant; a bare bool
    // would not match the method's signature.
    const QDBusMessage reply =
        bus.call(kNetworkManagerPath, kPropertiesInterface, QStringLiteral("Set"),
                 {kNetworkManagerService, kWirelessEnabled, QVariant::fromValue(QDBusVariant(on))});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return toolAnswers::failure(QStringLiteral("NetworkManager refused Wi-Fi power: %1").arg(reply.errorMessage()));
    return toolAnswers::success();
}

} // namespace

platform::ProcessResult readWifiPower(ToolStandInCall& call) {
    const BusCall bus(BusCall::Bus::system, kNetworkManagerService);
    if (const QString problem = networkManagerProblem(bus); !problem.isEmpty())
        return toolAnswers::unavailable(call.console, problem);
    const QDBusMessage reply = bus.call(kNetworkManagerPath, kPropertiesInterface, QStringLiteral("Get"),
                                        {kNetworkManagerService, kWirelessEnabled});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return toolAnswers::failure(
            QStringLiteral("NetworkManager did not tell the Wi-Fi power: %1").arg(reply.errorMessage()));
    const QVariant value = reply.arguments().value(0).value<QDBusVariant>().variant();
    // An empty reply gives an invalid QVariant here, which toBool would turn into false and so
    // into "Off". Anything but a real bool is therefore a failure.
    if (value.metaType() != QMetaType::fromType<bool>())
        return toolAnswers::failure(QStringLiteral("NetworkManager did not tell the Wi-Fi power."));
    return toolAnswers::success(value.toBool() ? QByteArrayLiteral("Wi-Fi Power (en0): On\n")
                                               : QByteArrayLiteral("Wi-Fi Power (en0): Off\n"));
}

platform::ProcessResult wifiPowerOn(ToolStandInCall& call) {
    return setWifiPower(call, true);
}

platform::ProcessResult wifiPowerOff(ToolStandInCall& call) {
    return setWifiPower(call, false);
}

} // namespace tessavane::desktop::networkFunctions
