#pragma once

#include <QString>

#include <functional>

namespace tessavane::desktop {

/// The desktop's colour-scheme setting (GNOME's `org.gnome.desktop.interface color-scheme`, through GSettings),
/// inside its plug-in.
class ColorSchemeSetting {
public:
    virtual ~ColorSchemeSetting() = default;

    /// Whether the setting is kept by dconf, whose changes travel over the session bus.
    virtual bool keptByDconf() const = 0;
    virtual QString value() const = 0;
    /// Writes and syncs the value; false when it was refused.
    virtual bool setValue(const QString& value) = 0;
};

/// GNOME's hot-corner switch (`org.gnome.desktop.interface enable-hot-corners`, through GSettings), inside its
/// plug-in.
class HotCornerSwitch {
public:
    virtual ~HotCornerSwitch() = default;

    /// Whether the hot corner is on. Any thread.
    virtual bool isOn() const = 0;
    /// Calls `changed` after each change of the key, from GLib's default main context, which the main thread's event
    /// loop runs, until the switch is destroyed; a later call replaces `changed`. Call on the main thread.
    virtual void onChange(std::function<void()> changed) = 0;
};

inline constexpr char kDesktopSettingsPlugin[] = "libtessavane-desktop-settings.so";
/// `ColorSchemeSetting* tessavane_open_color_scheme_setting()`: the setting, owned by the caller; null when its
/// schema is not installed or has no such key.
inline constexpr char kOpenColorSchemeSetting[] = "tessavane_open_color_scheme_setting";
using OpenColorSchemeSetting = ColorSchemeSetting* (*)();
/// `HotCornerSwitch* tessavane_open_hot_corner_switch()`: the switch, owned by the caller; null when its schema is
/// not installed or has no such key.
inline constexpr char kOpenHotCornerSwitch[] = "tessavane_open_hot_corner_switch";
using OpenHotCornerSwitch = HotCornerSwitch* (*)();

} // namespace tessavane::desktop
