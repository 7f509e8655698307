#pragma once

#include "core/views/SoundEffect.h"
#include "platform/api/UserDefaults.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

namespace tessavane {

/// What the trigger engine reads from the user defaults.
struct TriggerSettings {
    bool triggerSettingsLoaded = false;
    double triggerDelay = 0.0;
    double cornerSensitivity = 7.0;
    double zoneSensitivity = 7.0;
    bool playTriggerSound = false;
    settings::SoundEffect triggerSound = settings::SoundEffect::purr;
    /// The bytes last parsed into `ignoredAppPathSet`; the same bytes are not parsed again.
    std::optional<QByteArray> lastIgnoredAppPathsData;
    QSet<QString> ignoredAppPathSet;
};

/// Reads the trigger settings from the user defaults.
void loadTriggerSettings(TriggerSettings& s, platform::UserDefaults& defaults);
/// The number stored under the key, else the fallback.
double readDoubleDefault(platform::UserDefaults& defaults, const QString& key, double fallback);

} // namespace tessavane
