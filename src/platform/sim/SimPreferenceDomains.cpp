/*
 * Keeps two copies of each domain: what was written, and what readers see. Setting or removing a
 * value touches only the written copy, and `synchronize` copies that over the visible one, so a
 * test can show that code forgot to synchronise. Hot corners skip this step: they are replaced at
 * once and their observers told.
 */
#include "SimPreferenceDomains.h"

namespace tessavane::sim {

void SimPreferenceDomains::synchronize(const QString& domain) {
    std::lock_guard lock(m_mutex);
    // The whole domain is replaced, so removed keys vanish as well. A domain nobody wrote to
    // becomes an empty one, and its keys still read as absent.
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
    // Gives 0 for a domain that was never synchronised.
    return m_syncs.value(domain);
}

std::vector<platform::DesktopHotCorner> SimPreferenceDomains::desktopHotCorners() const {
    std::lock_guard lock(m_mutex);
    return m_desktopHotCorners;
}

platform::Subscription SimPreferenceDomains::onDesktopHotCornersChange(std::function<void()> changed) {
    return m_desktopHotCornerObservers.add(std::move(changed));
}

void SimPreferenceDomains::setDesktopHotCorners(std::vector<platform::DesktopHotCorner> corners) {
    {
        // The lock ends before the observers are told, since they are likely to call
        // `desktopHotCorners`, which takes it again.
        std::lock_guard lock(m_mutex);
        m_desktopHotCorners = std::move(corners);
    }
    m_desktopHotCornerObservers.notify();
}

} // namespace tessavane::sim
