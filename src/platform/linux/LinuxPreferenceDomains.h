#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/ObserverList.h"
#include "platform/api/PreferenceDomains.h"

#include <QStringList>

#include <atomic>

#include <memory>
#include <mutex>

namespace tessavane::desktop {

class HotCornerSwitch;

/// Other programs' preference domains do not exist on Linux: every domain reads as missing. The desktop's own hot
/// corners are read where the running desktop ($XDG_CURRENT_DESKTOP) is one that keeps them: GNOME's top-left
/// corner while `org.gnome.desktop.interface enable-hot-corners` is on (GSettings, in the desktop settings plug-in),
/// whose changes are announced; KDE Plasma's corners that `kwinrc` names (`kwinCornerEdges`), read afresh each time and
/// not announced. On GNOME the plug-in (GIO and GSettings' backend) loads a moment after the first reading, on the main
/// queue, rather than during the program's start: until then no corner reads as taken, and then the reading is
/// announced.
class LinuxPreferenceDomains final : public platform::PreferenceDomains {
public:
    /// How long after the first reading GNOME's setting is read.
    static constexpr double kGnomeReadingDelaySeconds = 3.0;

    explicit LinuxPreferenceDomains(platform::MainQueue& mainQueue,
                                    double gnomeReadingDelaySeconds = kGnomeReadingDelaySeconds);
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
    // Opens GNOME's switch and follows it, then announces the reading.
    void readGnomeSwitch() const;

    platform::MainQueue& m_mainQueue;
    const double m_gnomeReadingDelaySeconds;
    mutable std::mutex m_mutex;
    mutable bool m_gnomeReadingScheduled = false;
    mutable std::atomic<bool> m_gnomeReadingPending = false;
    mutable platform::TaskHandle m_gnomeReading;
    mutable bool m_gnomeSwitchOpened = false;
    mutable std::unique_ptr<HotCornerSwitch> m_gnomeSwitch;
    mutable platform::ObserverList<> m_observers;
    // Announcements posted to the main queue are dropped once this is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace tessavane::desktop
