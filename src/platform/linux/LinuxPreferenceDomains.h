#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/ObserverList.h"
#include "platform/api/PreferenceDomains.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace tessavane::desktop {

class HotCornerSwitch;

/// Other programs' preference domains do not exist on Linux: every domain reads as missing. The desktop's own hot
/// corners are read where the running desktop ($XDG_CURRENT_DESKTOP) is one that keeps them: GNOME's top-left
/// corner while `org.gnome.desktop.interface enable-hot-corners` is on (GSettings, in the desktop settings plug-in,
/// loaded with the first reading on GNOME), whose changes are announced; KDE Plasma's corners that `kwinrc` names
/// (`kwinCornerEdges`), read afresh each time and not announced.
class LinuxPreferenceDomains final : public platform::PreferenceDomains {
public:
    explicit LinuxPreferenceDomains(platform::MainQueue& mainQueue);
    ~LinuxPreferenceDomains() override;
    LinuxPreferenceDomains(const LinuxPreferenceDomains&) = delete;
    LinuxPreferenceDomains& operator=(const LinuxPreferenceDomains&) = delete;

    /// Does nothing: there is nothing to re-read.
    void synchronize(const QString& domain) override;

    /// Always absent.
    std::optional<platform::PropertyValue> copyValue(const QString& domain, const QString& key) const override;

    std::vector<platform::DesktopHotCorner> desktopHotCorners() const override;
    platform::Subscription onDesktopHotCornersChange(std::function<void()> changed) override;

    /// The desktops of $XDG_CURRENT_DESKTOP, in its order.
    static QStringList currentDesktops();

private:
    // GNOME's switch, opened with the first need; null off GNOME or without the schema's key.
    HotCornerSwitch* gnomeSwitch() const;

    platform::MainQueue& m_mainQueue;
    mutable std::mutex m_mutex;
    mutable bool m_gnomeSwitchOpened = false;
    mutable std::unique_ptr<HotCornerSwitch> m_gnomeSwitch;
    platform::ObserverList<> m_observers;
    // Announcements posted to the main queue are dropped once this is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace tessavane::desktop
