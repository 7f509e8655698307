#include "AppearanceFunctions.h"

#include "platform/linux/LinuxSessionEnvironment.h"
#include "platform/linux/dbus/BusCall.h"
#include "platform/linux/plugins/DesktopSettingsPlugin.h"
#include "platform/linux/plugins/PluginLibrary.h"

#include <QDBusVariant>

#include <memory>

namespace tessavane::desktop::appearanceFunctions {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
// The portal's colour-scheme values.
constexpr uint kPortalPrefersDark = 1;

// GSettings is loaded with the first change of appearance, not with the program.
std::unique_ptr<ColorSchemeSetting> colorSchemeSetting() {
    static PluginLibrary plugin(QString::fromLatin1(kDesktopSettingsPlugin));
    const auto open = plugin.function<OpenColorSchemeSetting>(kOpenColorSchemeSetting);
    return std::unique_ptr<ColorSchemeSetting>(open ? open() : nullptr);
}

// The unwrapped value of a reply that may nest it in variants (the portal's older Read does).
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// Whether the portal says dark is preferred; nothing when no portal answers.
std::optional<bool> portalPrefersDark() {
    const BusCall bus(BusCall::Bus::session, kPortalService);
    if (!bus.serviceRuns())
        return std::nullopt;
    const QVariantList arguments{QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme")};
    QDBusMessage reply = bus.call(kPortalPath, kPortalSettings, QStringLiteral("ReadOne"), arguments);
    if (reply.type() != QDBusMessage::ReplyMessage)
        reply = bus.call(kPortalPath, kPortalSettings, QStringLiteral("Read"), arguments);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    const QVariant value = unwrapped(reply.arguments().value(0));
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return value.toUInt() == kPortalPrefersDark;
}

} // namespace

platform::ProcessResult toggleDarkMode(ToolStandInCall& call) {
    const auto setting = colorSchemeSetting();
    if (!setting)
        return toolAnswers::unavailable(
            call.console,
            QStringLiteral(
                "There is no known appearance setting (org.gnome.desktop.interface color-scheme) for dark mode."));
    // dconf would take the change and then lose it, with a warning of its own.
    if (!LinuxSessionEnvironment::hasSessionBus() && setting->keptByDconf())
        return toolAnswers::unavailable(call.console, QStringLiteral("There is no session bus for dark mode."));
    const bool dark = portalPrefersDark().value_or(setting->value() == QStringLiteral("prefer-dark"));
    if (!setting->setValue(dark ? QStringLiteral("default") : QStringLiteral("prefer-dark")))
        return toolAnswers::failure(QStringLiteral("The appearance setting could not be changed."));
    return toolAnswers::success();
}

} // namespace tessavane::desktop::appearanceFunctions
