#pragma once

#include "platform/api/PreferenceDomains.h"

#include <QHash>

#include <map>
#include <mutex>

namespace tessavane::sim {

/// Other programs' preferences, scripted by the test. A scripted change becomes visible when the domain is
/// synchronised, as with a real preferences daemon.
class SimPreferenceDomains final : public platform::PreferenceDomains {
public:
    void synchronize(const QString& domain) override;
    std::optional<platform::PropertyValue> copyValue(const QString& domain, const QString& key) const override;

    /// Writes a value as the owning program would.
    void setValue(const QString& domain, const QString& key, const platform::PropertyValue& value);
    void removeValue(const QString& domain, const QString& key);
    int synchronizeCount(const QString& domain) const;

private:
    using Domain = platform::PropertyValue::Dictionary;
    mutable std::mutex m_mutex;
    std::map<QString, Domain> m_written;
    std::map<QString, Domain> m_visible;
    QHash<QString, int> m_syncs;
};

} // namespace tessavane::sim
