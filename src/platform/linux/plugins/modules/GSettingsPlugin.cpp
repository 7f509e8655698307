// The desktop settings plug-in: GIO and the settings backends it loads come only with it.

// GLib's headers name a structure member "signals", which Qt defines as a keyword; they come first, without it.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/linux/plugins/DesktopSettingsPlugin.h"
#include "platform/linux/plugins/PluginLibrary.h"

#include <QByteArray>

namespace tessavane::desktop {
namespace {

constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* kColorSchemeKey = "color-scheme";

class GSettingsColorScheme final : public ColorSchemeSetting {
public:
    explicit GSettingsColorScheme(GSettings* settings) : m_settings(settings) {}
    ~GSettingsColorScheme() override { g_object_unref(m_settings); }
    GSettingsColorScheme(const GSettingsColorScheme&) = delete;
    GSettingsColorScheme& operator=(const GSettingsColorScheme&) = delete;

    bool keptByDconf() const override {
        GObject* backend = nullptr;
        g_object_get(m_settings, "backend", &backend, nullptr);
        if (!backend)
            return false;
        const bool dconf = qstrcmp(G_OBJECT_TYPE_NAME(backend), "DConfSettingsBackend") == 0;
        g_object_unref(backend);
        return dconf;
    }

    QString value() const override {
        gchar* value = g_settings_get_string(m_settings, kColorSchemeKey);
        const QString text = QString::fromUtf8(value);
        g_free(value);
        return text;
    }

    bool setValue(const QString& value) override {
        if (!g_settings_set_string(m_settings, kColorSchemeKey, value.toUtf8().constData()))
            return false;
        g_settings_sync();
        return true;
    }

private:
    GSettings* m_settings;
};

} // namespace
} // namespace tessavane::desktop

TESSAVANE_PLUGIN_ENTRY tessavane::desktop::ColorSchemeSetting* tessavane_open_color_scheme_setting() {
    using namespace tessavane::desktop;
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
    return new GSettingsColorScheme(g_settings_new(kInterfaceSchema));
}
