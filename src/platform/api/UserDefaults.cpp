/*
 * Keeps stored values and registered defaults in two maps behind one mutex. A lookup tries the
 * stored map first, and the typed readings go through `value` and convert the copy it returns.
 * `set` and `remove` change the stored map, then hand a snapshot to `persist` and notify the
 * observers, in that order.
 */
#include "UserDefaults.h"

namespace tessavane::platform {

std::optional<PropertyValue> UserDefaults::value(const QString& key) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_stored.find(key); it != m_stored.end())
        return it->second;
    if (auto it = m_registered.find(key); it != m_registered.end())
        return it->second;
    return std::nullopt;
}

void UserDefaults::set(const QString& key, const PropertyValue& value) {
    // Copied under the lock but used after its release, so an observer can call `value` without
    // deadlocking on the non-recursive mutex. Setting an equal value still persists and announces.
    Values snapshot;
    {
        std::lock_guard lock(m_mutex);
        m_stored.insert_or_assign(key, value);
        snapshot = m_stored;
    }
    persist(snapshot);
    announce();
}

void UserDefaults::remove(const QString& key) {
    Values snapshot;
    {
        std::lock_guard lock(m_mutex);
        // Erasing a key that is not stored changes nothing, yet the calls below still run.
        m_stored.erase(key);
        snapshot = m_stored;
    }
    persist(snapshot);
    announce();
}

void UserDefaults::registerDefaults(const Values& defaults) {
    std::lock_guard lock(m_mutex);
    for (const auto& [key, value] : defaults)
        m_registered.insert_or_assign(key, value);
}

bool UserDefaults::hasStoredValue(const QString& key) const {
    std::lock_guard lock(m_mutex);
    return m_stored.count(key) != 0;
}

Subscription UserDefaults::onChange(std::function<void()> observer) {
    return m_observers.add(std::move(observer));
}

void UserDefaults::announce() {
    m_observers.notify();
}

void UserDefaults::replaceStoredValues(Values stored) {
    {
        std::lock_guard lock(m_mutex);
        // Storage that reads back unchanged causes no announcement. `persist` is not called in
        // either case, since these values come from storage.
        if (stored == m_stored)
            return;
        m_stored = std::move(stored);
    }
    announce();
}

UserDefaults::Values UserDefaults::storedValues() const {
    std::lock_guard lock(m_mutex);
    return m_stored;
}

bool UserDefaults::boolValue(const QString& key) const {
    auto v = value(key);
    return v && v->boolReading();
}

double UserDefaults::doubleValue(const QString& key) const {
    auto v = value(key);
    return v ? v->doubleReading() : 0.0;
}

qint64 UserDefaults::integerValue(const QString& key) const {
    auto v = value(key);
    return v ? v->integerReading() : 0;
}

std::optional<QString> UserDefaults::textValue(const QString& key) const {
    auto v = value(key);
    return v ? v->textReading() : std::nullopt;
}

std::optional<QByteArray> UserDefaults::bytesValue(const QString& key) const {
    auto v = value(key);
    return v ? v->bytes() : std::nullopt;
}

std::optional<PropertyValue::Array> UserDefaults::arrayValue(const QString& key) const {
    auto v = value(key);
    // A value of another kind reads as absent, the same as a missing key.
    if (v && v->array())
        return *v->array();
    return std::nullopt;
}

std::optional<PropertyValue::Dictionary> UserDefaults::dictionaryValue(const QString& key) const {
    auto v = value(key);
    if (v && v->dictionary())
        return *v->dictionary();
    return std::nullopt;
}

} // namespace tessavane::platform
