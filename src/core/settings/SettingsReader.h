#pragma once

#include "ColorFormat.h"
#include "OverlayColor.h"
#include "Setting.h"
#include "SoundEffect.h"
#include "platform/api/PropertyValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace tessavane::platform {
class UserDefaults;
}

namespace tessavane::settings {

/// Typed readings of the stored settings, each through its row of the settings table (`SettingsTable.h`): the
/// stored value when the setting's reading accepts it, else the setting's default. Reads the defaults it is given
/// at each call and keeps nothing, so it is cheap to make where needed; it never writes.
class SettingsReader {
public:
    explicit SettingsReader(const platform::UserDefaults& defaults) : m_defaults(defaults) {}

    /// Any setting, as its reading gives it; the result has the kind the table names for it.
    platform::PropertyValue read(Setting setting) const;

    bool autoUpdate() const { return boolean(Setting::autoUpdate); }
    bool showInDock() const { return boolean(Setting::showInDock); }
    bool showMenuBarExtra() const { return boolean(Setting::showMenuBarExtra); }
    bool hasConfiguredInitialSettingsDefaults() const { return boolean(Setting::hasConfiguredInitialSettingsDefaults); }
    bool hasShownTour() const { return boolean(Setting::hasShownTour); }

    /// The corner hit square's side is ten times it.
    double cornerTriggerSensitivity() const { return number(Setting::cornerTriggerSensitivity); }
    /// An edge middle's hit rectangle is a hundred times it along the edge and ten times it across.
    double zoneTriggerSensitivity() const { return number(Setting::zoneTriggerSensitivity); }
    /// Seconds between reaching a position and its action.
    double delayTimer() const { return number(Setting::delayTimer); }
    /// The JSON array of the paths of applications in which nothing fires, as stored; empty when absent.
    QByteArray ignoredAppPaths() const { return bytes(Setting::ignoredAppPaths); }
    bool playSoundEffect() const { return boolean(Setting::playSoundEffect); }
    SoundEffect selectedSoundEffect() const { return enumeration<SoundEffect>(Setting::selectedSoundEffect); }

    bool showVisualFeedback() const { return boolean(Setting::showVisualFeedback); }
    /// Seconds the trigger overlay stays.
    double visualDismissTimer() const { return number(Setting::visualDismissTimer); }
    OverlayColor visualOverlayColor() const { return enumeration<OverlayColor>(Setting::visualOverlayColor); }

    bool showToastNotifications() const { return boolean(Setting::showToastNotifications); }
    bool dismissOnClick() const { return boolean(Setting::dismissOnClick); }
    /// Seconds a toast stays.
    double autoDismissTimer() const { return number(Setting::autoDismissTimer); }

    bool showRecentText() const { return boolean(Setting::showRecentText); }
    bool showRecentColors() const { return boolean(Setting::showRecentColors); }
    ColorFormat colorFormat() const { return enumeration<ColorFormat>(Setting::colorFormat); }
    /// Newest first.
    QStringList recentColors() const { return texts(Setting::recentColors); }
    /// Newest first.
    QStringList recentTextExtractions() const { return texts(Setting::recentTextExtractions); }

    /// Favourite id to action id; empty when any value is not a text.
    std::map<QString, QString> favoriteActionIDs() const { return textDictionary(Setting::favoriteActionIDs); }
    /// The id of the action set the assignment screens show.
    QString selectedActionSet() const { return text(Setting::selectedActionSet); }
    /// The path last chosen in a folder, file or script panel of the input sheet; "" when none was.
    QString lastChosenPath() const { return text(Setting::lastChosenPath); }

private:
    bool boolean(Setting setting) const;
    double number(Setting setting) const;
    QString text(Setting setting) const;
    QByteArray bytes(Setting setting) const;
    QStringList texts(Setting setting) const;
    std::map<QString, QString> textDictionary(Setting setting) const;
    template <typename E> E enumeration(Setting setting) const { return fromText<E>(text(setting)).value_or(E{}); }

    const platform::UserDefaults& m_defaults;
};

} // namespace tessavane::settings
