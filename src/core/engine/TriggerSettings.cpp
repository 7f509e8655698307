#include "TriggerSettings.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessavane {

namespace {

QSet<QString> parseIgnoredPaths(const QByteArray& bytes) {
    QSet<QString> paths;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return paths;
    const QJsonArray array = document.array();
    for (const QJsonValue& value : array) {
        if (!value.isString())
            return {};
        paths.insert(value.toString());
    }
    return paths;
}

} // namespace

double readDoubleDefault(platform::UserDefaults& defaults, const QString& key, double fallback) {
    const auto value = defaults.value(key);
    if (value && (value->integer() || value->real()))
        return value->doubleReading();
    return fallback;
}

void loadTriggerSettings(TriggerSettings& s, platform::UserDefaults& defaults) {
    s.triggerSettingsLoaded = true;
    s.triggerDelay = readDoubleDefault(defaults, QStringLiteral("delayTimer"), 0.0);
    const double corner = readDoubleDefault(defaults, QStringLiteral("cornerTriggerSensitivity"), 7.0);
    const double zone = readDoubleDefault(defaults, QStringLiteral("zoneTriggerSensitivity"), 7.0);
    s.cornerSensitivity = corner;
    s.zoneSensitivity = zone;
    s.playTriggerSound = defaults.boolValue(QStringLiteral("playSoundEffect"));
    const auto sound = defaults.value(QStringLiteral("selectedSoundEffect"));
    s.triggerSound = (sound && sound->text() ? fromText<settings::SoundEffect>(*sound->text()) : std::nullopt)
                         .value_or(settings::SoundEffect::purr);
    const QByteArray ignored = defaults.bytesValue(QStringLiteral("ignoredAppPaths")).value_or(QByteArray());
    if (s.lastIgnoredAppPathsData && *s.lastIgnoredAppPathsData == ignored)
        return;
    s.lastIgnoredAppPathsData = ignored;
    s.ignoredAppPathSet = parseIgnoredPaths(ignored);
}

} // namespace tessavane
