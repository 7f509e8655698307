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
constexpr const char* kHotCornersKey = "enable-hot-corners";

// The interface schema's GSettings when it is installed and has `key`; null otherwise.
GSettings* interfaceSettingsWith(const char* key) {
    // The default source is borrowed and must not be released; it is null when no schemas are
    // installed at all.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE);
    if (!schema)
        return nullptr;
    // Both checks come before g_settings_new because GLib ends the process when a schema is
    // missing, and does the same when a key outside the schema is read.
    const bool hasKey = g_settings_schema_has_key(schema, key);
    g_settings_schema_unref(schema);
    return hasKey ? g_settings_new(kInterfaceSchema) : nullptr;
}

// Takes over the caller's reference to the GSettings object and gives it up on destruction, which
// is why copying is ruled out: two copies would release the same reference twice.
class GSettingsColorScheme final : public ColorSchemeSetting {
public:
    explicit GSettingsColorScheme(GSettings* settings) : m_settings(settings) {}
    ~GSettingsColorScheme() override { g_object_unref(m_settings); }
    GSettingsColorScheme(const GSettingsColorScheme&) = delete;
    GSettingsColorScheme& operator=(const GSettingsColorScheme&) = delete;

    bool keptByDconf() const override {
        GObject* backend = nullptr;
        // g_object_get hands out a new reference to the backend, released below once its type name
        // has been compared.
        g_object_get(m_settings, "backend", &backend, nullptr);
        if (!backend)
            return false;
        // Compared by name because the dconf backend is a type registered at run time by a GIO
        // module, with no header to test against. Another backend, such as the keyfile or memory
        // one, gives false.
        const bool dconf = qstrcmp(G_OBJECT_TYPE_NAME(backend), "DConfSettingsBackend") == 0;
        g_object_unref(backend);
        return dconf;
    }

    QString value() const override {
        // The string is a newly allocated copy that belongs to this method, so it is freed after
        // the conversion.
        gchar* value = g_settings_get_string(m_settings, kColorSchemeKey);
        const QString text = QString::fromUtf8(value);
        g_free(value);
        return text;
    }

    bool setValue(const QString& value) override {
        if (!g_settings_set_string(m_settings, kColorSchemeKey, value.toUtf8().constData()))
            return false;
        // A dconf write is only queued by the call above; syncing blocks until it has been handed
        // over, so that it is not lost if the process ends soon afterwards.
        g_settings_sync();
        return true;
    }

private:
    GSettings* m_settings;
};

// Holds one signal connection at most, whose handler carries a bare pointer to this object. The
// object must therefore stay at one address, and the connection must end before it does.
class GSettingsHotCornerSwitch final : public HotCornerSwitch {
public:
    explicit GSettingsHotCornerSwitch(GSettings* settings) : m_settings(settings) {}
    ~GSettingsHotCornerSwitch() override {
        // Disconnected before the reference is dropped: if something else still held the settings
        // object, a later change would otherwise call into a destroyed switch.
        if (m_handler != 0)
            g_signal_handler_disconnect(m_settings, m_handler);
        g_object_unref(m_settings);
    }
    GSettingsHotCornerSwitch(const GSettingsHotCornerSwitch&) = delete;
    GSettingsHotCornerSwitch& operator=(const GSettingsHotCornerSwitch&) = delete;

    bool isOn() const override { return g_settings_get_boolean(m_settings, kHotCornersKey) != FALSE; }

    void onChange(std::function<void()> changed) override {
        // Stored before the check for a handler, so a second call swaps the function and keeps the
        // existing connection rather than adding another, which would report each change twice.
        m_changed = std::move(changed);
        if (m_handler != 0)
            return;
        // The part after the colons is the signal's detail, so changes to other keys of the schema
        // do not reach the handler.
        const QByteArray signal = QByteArray("changed::") + kHotCornersKey;
        m_handler = g_signal_connect_data(m_settings, signal.constData(),
                                          reinterpret_cast<GCallback>(&GSettingsHotCornerSwitch::keyChanged), this,
                                          nullptr, GConnectFlags{});
        // GSettings announces changes only of keys that have been read since it was made.
        (void)isOn();
    }

private:
    // GLib passes back the pointer given when connecting. An empty function is accepted and simply
    // means that nothing is called.
    static void keyChanged(GSettings*, const gchar*, gpointer self) {
        const auto& changed = static_cast<GSettingsHotCornerSwitch*>(self)->m_changed;
        if (changed)
            changed();
    }

    GSettings* m_settings;
    std::function<void()> m_changed;
    // Zero means not connected, since GLib's handler ids are always greater than zero.
    gulong m_handler = 0;
};

} // namespace
} // namespace tessavane::desktop

TESSAVANE_PLUGIN_ENTRY tessavane::desktop::ColorSchemeSetting* tessavane_open_color_scheme_setting() {
    using namespace tessavane::desktop;
    GSettings* settings = interfaceSettingsWith(kColorSchemeKey);
    return settings ? new GSettingsColorScheme(settings) : nullptr;
}

TESSAVANE_PLUGIN_ENTRY tessavane::desktop::HotCornerSwitch* tessavane_open_hot_corner_switch() {
    using namespace tessavane::desktop;
    GSettings* settings = interfaceSettingsWith(kHotCornersKey);
    return settings ? new GSettingsHotCornerSwitch(settings) : nullptr;
}
