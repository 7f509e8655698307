// GLib's headers name a structure member "signals", which Qt defines as a keyword; they come first, without it.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "AppearanceFunctions.h"

#include "platform/linux/LinuxSessionEnvironment.h"
#include "platform/linux/dbus/BusCall.h"

#include <QDBusVariant>

#include <memory>

namespace tessavane::desktop::appearanceFunctions {
namespace {

constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* kColorSchemeKey = "color-scheme";
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
// The portal's colour-scheme values.
constexpr uint kPortalPrefersDark = 1;

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// The desktop's colour-scheme setting, when its schema is installed and has the key.
std::unique_ptr<GSettings, GObjectRelease> colorSchemeSetting() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE);
    if (!schema)
        return nullptr;
    const bool hasKey = g_settings_schema_has_key(schema, kColorSchemeKey);
    g_settings_schema_unref(schema);
    if (!hasKey)
        return nullptr;
    return std::unique_ptr<GSettings, GObjectRelease>(g_settings_new(kInterfaceSchema));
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

// Whether the setting is kept by dconf, whose changes travel over the session bus.
bool keptByDconf(GSettings* settings) {
    GObject* backend = nullptr;
    g_object_get(settings, "backend", &backend, nullptr);
    if (!backend)
        return false;
    const bool dconf = qstrcmp(G_OBJECT_TYPE_NAME(backend), "DConfSettingsBackend") == 0;
    g_object_unref(backend);
    return dconf;
}

QString stringSetting(GSettings* settings, const char* key) {
    gchar* value = g_settings_get_string(settings, key);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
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
    if (!LinuxSessionEnvironment::hasSessionBus() && keptByDconf(setting.get()))
        return toolAnswers::unavailable(call.console, QStringLiteral("There is no session bus for dark mode."));
    const bool dark =
        portalPrefersDark().value_or(stringSetting(setting.get(), kColorSchemeKey) == QStringLiteral("prefer-dark"));
    if (!g_settings_set_string(setting.get(), kColorSchemeKey, dark ? "default" : "prefer-dark"))
        return toolAnswers::failure(QStringLiteral("The appearance setting could not be changed."));
    g_settings_sync();
    return toolAnswers::success();
}

} // namespace tessavane::desktop::appearanceFunctions
