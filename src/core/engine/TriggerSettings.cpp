/*
 * Copies the stored trigger settings into the engine's struct, and parses the ignore list from
 * JSON only when its bytes have changed.
 */
#include "TriggerSettings.h"

#include "core/settings/SettingsReader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessavane {

namespace {

QSet<QString> parseIgnoredPaths(const QByteArray& bytes) {
    QSet<QString> paths;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Malformed JSON also ends here, giving an empty list.
    if (!document.isArray())
        return paths;
    const QJsonArray array = document.array();
    for (const auto& value : array) {
        // One entry that is not text discards the whole list, including paths already read.
        if (!value.isString())
            return {};
        paths.insert(value.toString());
    }
    return paths;
}

} // namespace

void loadTriggerSettings(TriggerSettings& s, const platform::UserDefaults& defaults) {
    const settings::SettingsReader stored(defaults);
    s.triggerSettingsLoaded = true;
    s.triggerDelay = stored.delayTimer();
    s.cornerSensitivity = stored.cornerTriggerSensitivity();
    s.zoneSensitivity = stored.zoneTriggerSensitivity();
    s.playTriggerSound = stored.playSoundEffect();
    s.triggerSound = stored.selectedSoundEffect();
    const QByteArray ignored = stored.ignoredAppPaths();
    // The first load has no earlier bytes to compare, so it always parses.
    if (s.lastIgnoredAppPathsData && *s.lastIgnoredAppPathsData == ignored)
        return;
    s.lastIgnoredAppPathsData = ignored;
    s.ignoredAppPathSet = parseIgnoredPaths(ignored);
}

} // namespace tessavane
