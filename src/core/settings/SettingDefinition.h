#pragma once

#include "Reading.h"
#include "Setting.h"
#include "platform/api/PropertyValue.h"

#include <QString>

namespace tessavane::settings {

/// One row of the settings table: where a setting is stored, as what, its default and how it is read.
struct SettingDefinition {
    Setting setting;
    /// The user-defaults key.
    QString key;
    /// The kind the setting is written as; the default has this kind too.
    platform::PropertyValue::Kind kind;
    platform::PropertyValue defaultValue;
    Reading reading;
    /// For `Reading::enumerationText`: whether a text names a case of the enumeration.
    bool (*namesCase)(const QString& text) = nullptr;
};

} // namespace tessavane::settings
