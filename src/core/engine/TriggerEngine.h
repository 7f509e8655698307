#pragma once

#include "HitTargets.h"
#include "TriggerSettings.h"
#include "core/actions/ActionContext.h"
#include "core/config/ActionSet.h"
#include "platform/api/EventMonitors.h"
#include "platform/api/MainQueue.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/Screens.h"
#include "platform/api/Session.h"
#include "platform/api/Sounds.h"
#include "platform/api/Subscription.h"
#include "platform/api/TaskHandle.h"
#include "platform/api/TrayIcon.h"
#include "platform/api/UserDefaults.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessavane {

class ActionSetManager;
class SystemHotCornersManager;
class VisualOverlayManager;

/// Watches the pointer and the modifier keys while some action set needs them, and runs the action assigned to the
/// corner or edge middle the pointer reaches. Main thread only.
class TriggerEngine {
public:
    /// Everything the engine uses. The engine must go before any of them.
    struct Services {
        platform::MainQueue& mainQueue;
        platform::RunningApplications& runningApplications;
        platform::Session& session;
        platform::Screens& screens;
        platform::EventMonitors& eventMonitors;
        platform::Sounds& sounds;
        platform::UserDefaults& userDefaults;
        /// The program's own tray icon: its rectangle is never part of a trigger.
        platform::TrayIcon& trayIcon;
        ActionSetManager& actionSets;
        SystemHotCornersManager& hotCorners;
        VisualOverlayManager& overlay;
        /// What the assigned actions run on.
        actions::ActionContext actions;
    };

    explicit TriggerEngine(const Services& services);
    /// Stops.
    ~TriggerEngine();
    TriggerEngine(const TriggerEngine&) = delete;
    TriggerEngine& operator=(const TriggerEngine&) = delete;

    /// Reads the settings and starts watching the session, the frontmost application, the displays, the user
    /// defaults and the configuration; a second call does nothing. Installs no monitor by itself.
    void start();
    /// Removes every monitor and observation and cancels the pending fire; part of quitting. Does nothing when the
    /// engine has not started.
    void stop();
    /// Removes every monitor and ends the hover (the machine or the session goes to sleep).
    void suspend();
    /// Installs the monitors again for the modifier flags held now.
    void resume();

    /// Installs exactly the monitors the applicable sets need for these modifier flags, and removes the rest.
    void refreshEventMonitors(std::uint64_t modifierFlags);
    /// A pointer event: the first matching set decides what happens, for the pointer where the event puts it.
    void handleMouseEvent(ActivationTrigger trigger, const platform::InputEvent& event);
    /// The modifier keys changed: the hover ends and the monitors follow the new flags.
    void handleFlagsChanged(std::uint64_t modifierFlags);

    bool isStarted() const { return m_started; }
    bool isSuspended() const { return m_suspended; }

private:
    /// The in-application and the global monitor of one kind of event.
    struct MonitorPair {
        std::optional<platform::EventMonitors::Handle> local;
        std::optional<platform::EventMonitors::Handle> global;
    };

    void loadSettings();
    void ensureSettingsLoaded();
    void updateFrontmostApp(const std::optional<platform::RunningApplication>& application);
    bool isFrontmostAppIgnored();
    void handleAppActivated(const std::optional<platform::RunningApplication>& application);
    void handleConfigurationChanged();
    void handleScreenParametersChanged();

    /// The sets applicable to the frontmost application that have at least one usable position.
    std::vector<ActionSet> triggerableActionSets();
    /// The same sets as pointers into the store's list, for the pointer's hot path; valid until the list changes.
    std::vector<const ActionSet*> triggerableActionSetPointers();
    const std::vector<QRectF>& allHitZones();
    /// Whether a set with this id still applies to the application in front now.
    bool stillApplies(const QString& setID) const;
    /// Whether the point is on the program's tray icon, which may sit inside a corner's rectangle.
    bool isOnTrayIcon(const QPointF& point) const;

    void installPair(MonitorPair& pair, platform::EventType type,
                     const std::function<void(const platform::InputEvent&)>& handler);
    void installHoverMonitors();
    void installClickMonitors();
    void installModifierMonitors();
    void removeMonitorPair(MonitorPair& pair);
    void removeAllMonitors();

    /// The pointer is on a trigger of the set, perhaps.
    void handleHit(const ActionSet& set, const QPointF& pointer);
    void delayedFire(const QRectF& rect, const ActionSet& set, CornerPosition::Corner position, bool sound,
                     settings::SoundEffect soundEffect);
    /// Ends the hover in progress: the pending fire is cancelled and the overlay hidden.
    void resetHover();
    /// Runs the action assigned to one position of one set, unless the system's hot corner takes it.
    void runAssignedAction(CornerPosition::Corner position, const ActionSet& set);
    void playSound(bool on, settings::SoundEffect sound);
    void showOverlayLater(const QRectF& rect);
    void hideOverlayLater();
    /// The work, made to do nothing once the engine is gone: for whatever is posted to the main queue.
    std::function<void()> whileAlive(std::function<void()> work) const;

    platform::MainQueue& m_mainQueue;
    platform::RunningApplications& m_runningApplications;
    platform::Session& m_session;
    platform::Screens& m_screens;
    platform::EventMonitors& m_monitors;
    platform::Sounds& m_sounds;
    platform::UserDefaults& m_defaults;
    platform::TrayIcon& m_trayIcon;
    ActionSetManager& m_actionSets;
    SystemHotCornersManager& m_hotCorners;
    VisualOverlayManager& m_overlay;
    actions::ActionContext m_actions;

    TriggerSettings m_settings;
    HitTargets m_hitTargets;
    bool m_frontmostAppKnown = false;
    std::optional<QString> m_frontmostBundleID;
    std::optional<QString> m_frontmostBundlePath;

    bool m_started = false;
    bool m_suspended = false;
    bool m_flagsMonitorTrusted = false;
    std::optional<CornerPosition::Corner> m_activePosition;
    std::optional<platform::TaskHandle> m_pendingFire;
    MonitorPair m_hoverMonitors;
    MonitorPair m_clickMonitors;
    MonitorPair m_modifierMonitors;
    std::vector<platform::Subscription> m_subscriptions;
    std::vector<platform::Subscription> m_observers;
    // Work posted to the main queue holds this weakly and does nothing once the engine is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace tessavane
