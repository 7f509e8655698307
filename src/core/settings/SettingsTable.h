#pragma once

#include "SettingDefinition.h"

#include <optional>
#include <span>

namespace tessavane::settings {

/// Every stored setting, one row per `Setting` in its order.
std::span<const SettingDefinition> settingsTable();

/// The row of one setting.
const SettingDefinition& definitionOf(Setting setting);

/// The value a setting reads when the user defaults hold `stored` under its key (absent when they hold nothing):
/// the stored value as the setting's reading takes it, else the default. The result always has the setting's kind.
platform::PropertyValue readSetting(const SettingDefinition& definition,
                                    const std::optional<platform::PropertyValue>& stored);

} // namespace tessavane::settings
