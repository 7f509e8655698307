#pragma once

#include "PropertyValue.h"

#include <QString>

#include <optional>

namespace tessavane::platform {

/// Read-only access to the preferences of other programs, by domain name.
class PreferenceDomains {
public:
    virtual ~PreferenceDomains() = default;

    /// Re-reads the domain so that changes made by its owner since the last read are seen.
    virtual void synchronize(const QString& domain) = 0;

    /// The value of one key in a domain; absent when the domain or the key does not exist.
    virtual std::optional<PropertyValue> copyValue(const QString& domain, const QString& key) const = 0;
};

} // namespace tessavane::platform
