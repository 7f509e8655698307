#pragma once

#include <QString>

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

inline constexpr char kDesktopSettingsPlugin[] = "libtessavane-desktop-settings.so";
/// `ColorSchemeSetting* tessavane_open_color_scheme_setting()`: the setting, owned by the caller; null when its
/// schema is not installed or has no such key.
inline constexpr char kOpenColorSchemeSetting[] = "tessavane_open_color_scheme_setting";
using OpenColorSchemeSetting = ColorSchemeSetting* (*)();

} // namespace tessavane::desktop
