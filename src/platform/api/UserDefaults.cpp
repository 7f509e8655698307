#include "UserDefaults.h"

#include <vector>

namespace tessavane::platform {

struct UserDefaults::Observers {
    std::mutex mutex;
    quint64 nextId = 1;
    std::map<quint64, std::shared_ptr<std::function<void()>>> byId;
};

std::shared_ptr<UserDefaults::Observers> UserDefaults::makeObservers() {
    return std::make_shared<Observers>();
}

std::optional<PropertyValue> UserDefaults::value(const QString& key) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_stored.find(key); it != m_stored.end())
        return it->second;
    if (auto it = m_registered.find(key); it != m_registered.end())
        return it->second;
    return std::nullopt;
}

void UserDefaults::set(const QString& key, const PropertyValue& value) {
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
    std::lock_guard lock(m_observers->mutex);
    const quint64 id = m_observers->nextId++;
    m_observers->byId.emplace(id, std::make_shared<std::function<void()>>(std::move(observer)));
    return Subscription([weak = std::weak_ptr<Observers>(m_observers), id] {
        if (auto observers = weak.lock()) {
            std::lock_guard guard(observers->mutex);
            observers->byId.erase(id);
        }
    });
}

void UserDefaults::announce() {
    // Observers may subscribe or cancel while being called, so call a snapshot, skipping any removed meanwhile.
    std::vector<std::pair<quint64, std::shared_ptr<std::function<void()>>>> snapshot;
    {
        std::lock_guard lock(m_observers->mutex);
        snapshot.assign(m_observers->byId.begin(), m_observers->byId.end());
    }
    for (const auto& [id, observer] : snapshot) {
        {
            std::lock_guard lock(m_observers->mutex);
            if (m_observers->byId.count(id) == 0)
                continue;
        }
        (*observer)();
    }
}

void UserDefaults::replaceStoredValues(Values stored) {
    {
        std::lock_guard lock(m_mutex);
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
