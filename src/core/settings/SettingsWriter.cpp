/*
 * Writes a setting to the user defaults under its table key, after checking the value's kind
 * against the row.
 */
#include "SettingsWriter.h"

#include "SettingsTable.h"
#include "platform/api/UserDefaults.h"

#include <QtGlobal>

namespace tessavane::settings {

void SettingsWriter::write(Setting setting, const platform::PropertyValue& value) const {
    const SettingDefinition& definition = definitionOf(setting);
    Q_ASSERT_X(value.kind() == definition.kind, "SettingsWriter::write", "a value of the setting's kind");
    // Kinds must match exactly: an integer is refused for the Real row delayTimer, although
    // readSetting would accept it.
    if (value.kind() != definition.kind)
        return;
    m_defaults.set(definition.key, value);
}

} // namespace tessavane::settings
