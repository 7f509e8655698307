#pragma once

#include "ObserverList.h"
#include "PropertyValue.h"
#include "Subscription.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace tessavane::platform {

/// The program's own settings store: typed values by key, with registration defaults that are read while a key
/// holds no value and are never stored. Readable from any thread.
///
/// The in-memory behaviour is shared by every backend; a backend persists through `persist` and may replace the
/// stored values when its storage changes from outside (`replaceStoredValues`).
class UserDefaults {
public:
    using Values = PropertyValue::Dictionary;
    virtual ~UserDefaults() = default;

    /// The stored value of the key, else its registered default, else absent.
    std::optional<PropertyValue> value(const QString& key) const;

    /// Stores a value and announces the change.
    void set(const QString& key, const PropertyValue& value);

    /// Removes the stored value (the registered default shows again) and announces the change.
    void remove(const QString& key);

    /// Adds registration defaults (merged over earlier ones). They are never stored.
    void registerDefaults(const Values& defaults);

    /// Whether a value is stored under the key (registration defaults do not count).
    bool hasStoredValue(const QString& key) const;

    /// Whether the store found its storage when it was made but could not read or decode it: the values kept there are
    /// not in the store, and the backend keeps that storage aside before it writes over it. Unlike no storage at all
    /// (the first start for this user), this means the program has run before.
    virtual bool foundUnreadableStorage() const { return false; }

    /// Calls the observer after every change of the values, on the thread that made the change.
    Subscription onChange(std::function<void()> observer);

    /// Readings with the platform's conversions (see `PropertyValue`); a missing key reads false, 0 or nothing.
    bool boolValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    std::optional<QString> textValue(const QString& key) const;
    std::optional<QByteArray> bytesValue(const QString& key) const;
    std::optional<PropertyValue::Array> arrayValue(const QString& key) const;
    std::optional<PropertyValue::Dictionary> dictionaryValue(const QString& key) const;

protected:
    /// Called after each change of the stored values with all of them, so a backend can write them out.
    virtual void persist(const Values& stored) { (void)stored; }

    /// Replaces every stored value (as read back from storage) and announces the change when anything differs.
    void replaceStoredValues(Values stored);

    Values storedValues() const;

private:
    void announce();

    mutable std::mutex m_mutex;
    Values m_stored;
    Values m_registered;
    ObserverList<> m_observers;
};

} // namespace tessavane::platform
