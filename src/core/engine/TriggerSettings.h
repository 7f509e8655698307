#pragma once

#include "core/settings/SoundEffect.h"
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
void loadTriggerSettings(TriggerSettings& s, const platform::UserDefaults& defaults);

} // namespace tessavane
