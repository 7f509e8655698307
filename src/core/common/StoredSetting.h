#pragma once

#include "Registry.h"

#include <QString>

namespace tessavane {

/// A Boolean setting as a bound view field reads it: the stored Boolean (or number), else the given default.
inline bool storedBool(const QString& key, bool fallback) {
    const auto value = thePlatform().userDefaults().value(key);
    if (!value)
        return fallback;
    using Kind = platform::PropertyValue::Kind;
    switch (value->kind()) {
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Real:
        return value->boolReading();
    default:
        return fallback;
    }
}

/// A number setting as a bound view field reads it: the stored number, else the given default.
inline double storedDouble(const QString& key, double fallback) {
    const auto value = thePlatform().userDefaults().value(key);
    if (!value)
        return fallback;
    using Kind = platform::PropertyValue::Kind;
    switch (value->kind()) {
    case Kind::Integer:
    case Kind::Real:
        return value->doubleReading();
    default:
        return fallback;
    }
}

} // namespace tessavane
