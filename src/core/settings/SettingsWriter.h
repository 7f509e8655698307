#pragma once

#include "Setting.h"
#include "core/common/TextEnum.h"
#include "platform/api/PropertyValue.h"

namespace tessavane::platform {
class UserDefaults;
}

namespace tessavane::settings {

/// Stores settings under their keys of the settings table (`SettingsTable.h`), each as the kind its row names, so
/// that every reader (`SettingsReader`) takes back what was written. Keeps nothing.
class SettingsWriter {
public:
    explicit SettingsWriter(platform::UserDefaults& defaults) : m_defaults(defaults) {}

    /// Stores the value under the setting's key. A value of another kind than the row's is a mistake of the caller:
    /// it is refused, and nothing is stored.
    void write(Setting setting, const platform::PropertyValue& value) const;

    void setBoolean(Setting setting, bool value) const { write(setting, value); }
    void setNumber(Setting setting, double value) const { write(setting, value); }
    void setBytes(Setting setting, const QByteArray& value) const { write(setting, value); }
    /// Stores the case's text.
    template <typename E> void setEnumeration(Setting setting, E value) const { write(setting, toText(value)); }

private:
    platform::UserDefaults& m_defaults;
};

} // namespace tessavane::settings
