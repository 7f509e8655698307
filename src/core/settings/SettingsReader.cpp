/*
 * Reads a setting in two steps: read finds its table row and applies the row's reading to the
 * stored value, then a typed method unwraps the result. The reader holds only a reference to the
 * user defaults, which must outlive it.
 */
#include "SettingsReader.h"

#include "SettingsTable.h"
#include "platform/api/UserDefaults.h"

namespace tessavane::settings {

// Every reading yields the kind its row names (the default has it too), so the typed readings below only unwrap.

platform::PropertyValue SettingsReader::read(Setting setting) const {
    const SettingDefinition& definition = definitionOf(setting);
    return readSetting(definition, m_defaults.value(definition.key));
}

bool SettingsReader::boolean(Setting setting) const {
    // The fallback serves only a setting asked for as a kind its row does not name.
    return read(setting).boolean().value_or(false);
}

double SettingsReader::number(Setting setting) const {
    return read(setting).real().value_or(0.0);
}

QString SettingsReader::text(Setting setting) const {
    return read(setting).text().value_or(QString());
}

QByteArray SettingsReader::bytes(Setting setting) const {
    return read(setting).bytes().value_or(QByteArray());
}

QStringList SettingsReader::texts(Setting setting) const {
    QStringList result;
    const platform::PropertyValue value = read(setting);
    // Anything but an array gives an empty list. An element that is not a text becomes an empty
    // one, so the positions stay aligned.
    if (const auto* array = value.array())
        for (const auto& element : *array)
            result << element.text().value_or(QString());
    return result;
}

std::map<QString, QString> SettingsReader::textDictionary(Setting setting) const {
    std::map<QString, QString> result;
    const platform::PropertyValue value = read(setting);
    // The pointer is used throughout the loop, so the value it came from is held in a local.
    if (const auto* dictionary = value.dictionary())
        for (const auto& [key, element] : *dictionary)
            result.emplace(key, element.text().value_or(QString()));
    return result;
}

} // namespace tessavane::settings
