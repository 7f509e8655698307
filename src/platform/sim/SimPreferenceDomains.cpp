#include "SimPreferenceDomains.h"

namespace tessavane::sim {

void SimPreferenceDomains::synchronize(const QString& domain) {
    std::lock_guard lock(m_mutex);
    m_visible[domain] = m_written[domain];
    ++m_syncs[domain];
}

std::optional<platform::PropertyValue> SimPreferenceDomains::copyValue(const QString& domain,
                                                                       const QString& key) const {
    std::lock_guard lock(m_mutex);
    auto d = m_visible.find(domain);
    if (d == m_visible.end())
        return std::nullopt;
    auto v = d->second.find(key);
    if (v == d->second.end())
        return std::nullopt;
    return v->second;
}

void SimPreferenceDomains::setValue(const QString& domain, const QString& key, const platform::PropertyValue& value) {
    std::lock_guard lock(m_mutex);
    m_written[domain].insert_or_assign(key, value);
}

void SimPreferenceDomains::removeValue(const QString& domain, const QString& key) {
    std::lock_guard lock(m_mutex);
    m_written[domain].erase(key);
}

int SimPreferenceDomains::synchronizeCount(const QString& domain) const {
    std::lock_guard lock(m_mutex);
    return m_syncs.value(domain);
}

} // namespace tessavane::sim
