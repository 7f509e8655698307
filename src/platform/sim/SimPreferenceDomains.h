#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/PreferenceDomains.h"

#include <QHash>

#include <map>
#include <mutex>

namespace tessavane::sim {

/// Other programs' preferences, scripted by the test. A scripted change becomes visible when the domain is
/// synchronised, as with a real preferences daemon. The desktop's own hot corners are scripted apart from them.
class SimPreferenceDomains final : public platform::PreferenceDomains {
public:
    void synchronize(const QString& domain) override;
    std::optional<platform::PropertyValue> copyValue(const QString& domain, const QString& key) const override;
    std::vector<platform::DesktopHotCorner> desktopHotCorners() const override;
    platform::Subscription onDesktopHotCornersChange(std::function<void()> changed) override;

    /// Writes a value as the owning program would.
    void setValue(const QString& domain, const QString& key, const platform::PropertyValue& value);
    void removeValue(const QString& domain, const QString& key);
    int synchronizeCount(const QString& domain) const;
    /// Replaces the desktop's hot corners and announces the change at once, as a desktop that announces its changes
    /// does; call on the main thread.
    void setDesktopHotCorners(std::vector<platform::DesktopHotCorner> corners);

private:
    using Domain = platform::PropertyValue::Dictionary;
    mutable std::mutex m_mutex;
    std::map<QString, Domain> m_written;
    std::map<QString, Domain> m_visible;
    QHash<QString, int> m_syncs;
    std::vector<platform::DesktopHotCorner> m_desktopHotCorners;
    platform::ObserverList<> m_desktopHotCornerObservers;
};

} // namespace tessavane::sim
