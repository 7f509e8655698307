/*
 * Turns pointer and modifier events into assigned actions. Session, application, display, settings
 * and configuration changes all lead to refreshEventMonitors, which decides from the current sets
 * and held modifiers which monitors exist. A pointer event then passes a cheap rectangle test, the
 * ignore and tray icon checks and the choice of a set before handleHit finds the position and
 * fires at once or after a delay. The active position and the pending fire describe the hover in
 * progress, and resetHover ends both together. Posted work is wrapped by whileAlive, because it
 * can outlast the engine.
 */
#include "TriggerEngine.h"

#include "RunAssignedAction.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/feedback/VisualOverlayManager.h"

#include <algorithm>
#include <cmath>

namespace tessavane {

namespace {

using platform::EventType;
using platform::InputEvent;

/// The modifier flags a set needs held (of the five modifier bits); none when it can never fire from the pointer.
std::optional<std::uint64_t> requiredModifierFlags(const ActionSet& set) {
    // Zero and no value differ: zero means that no modifier may be held, while no value means that
    // pointer events can never fire the set, as with a keyboard shortcut or a modifier method that
    // has no key chosen.
    switch (set.activation.method) {
    case ActivationMethod::none:
        return 0;
    case ActivationMethod::modifier:
        if (set.activation.modifierKey)
            return modifierMask(*set.activation.modifierKey);
        return std::nullopt;
    case ActivationMethod::keyboardShortcut:
        break;
    }
    return std::nullopt;
}

// The match is exact, not a subset: a set that needs one modifier does not fire while a second is
// held too, and a set without a modifier needs a masked value of 0. Bits outside the mask are
// ignored.
bool matchesFlags(const ActionSet& set, std::uint64_t flags) {
    const auto required = requiredModifierFlags(set);
    return required && *required == (flags & kModifierKeysMask);
}

bool needsModifierKey(const ActionSet& set) {
    return set.activation.method == ActivationMethod::modifier && set.activation.modifierKey;
}

/// Whether some set with this trigger can fire with these (masked) flags.
bool setsNeedMonitoring(ActivationTrigger trigger, const std::vector<ActionSet>& sets, std::uint64_t maskedFlags) {
    return std::any_of(sets.begin(), sets.end(), [&](const ActionSet& set) {
        if (set.activation.trigger != trigger)
            return false;
        // Such a set keeps its monitor whatever keys are held; matchesFlags still turns events
        // away while a modifier is down.
        if (set.activation.method == ActivationMethod::none)
            return true;
        return needsModifierKey(set) && modifierMask(*set.activation.modifierKey) == maskedFlags;
    });
}

} // namespace

TriggerEngine::TriggerEngine(const Services& services)
    : m_mainQueue(services.mainQueue)
    , m_runningApplications(services.runningApplications)
    , m_session(services.session)
    , m_screens(services.screens)
    , m_monitors(services.eventMonitors)
    , m_sounds(services.sounds)
    , m_defaults(services.userDefaults)
    , m_trayIcon(services.trayIcon)
    , m_actionSets(services.actionSets)
    , m_hotCorners(services.hotCorners)
    , m_overlay(services.overlay)
    , m_actions(services.actions)
    , m_hitTargets(services.screens, services.hotCorners) {}

// For a started engine, stop already does all of this. The later steps matter when
// refreshEventMonitors or handleMouseEvent was called without start, because stop then returns at
// once.
TriggerEngine::~TriggerEngine() {
    stop();
    // Monitors installed without a start must not outlive the engine either.
    removeAllMonitors();
    if (m_pendingFire)
        m_pendingFire->cancel();
}

// The wrapper holds only a weak pointer, so queued work does not keep the token alive. Once the
// engine's members are destroyed the lock fails and the captured engine pointer is never touched.
std::function<void()> TriggerEngine::whileAlive(std::function<void()> work) const {
    return [alive = std::weak_ptr<const bool>(m_alive), work = std::move(work)] {
        if (alive.lock())
            work();
    };
}

void TriggerEngine::start() {
    if (m_started)
        return;
    m_started = true;
    loadSettings();
    // Activation notices report only later changes, so the application already in front is read
    // here.
    updateFrontmostApp(m_runningApplications.frontmostApplication());

    using platform::SessionEvent;
    for (auto event : {SessionEvent::willSleep, SessionEvent::screensDidSleep, SessionEvent::sessionDidResignActive})
        m_observers.push_back(m_session.onSessionEvent(event, [this] { suspend(); }));
    for (auto event : {SessionEvent::didWake, SessionEvent::screensDidWake, SessionEvent::sessionDidBecomeActive})
        m_observers.push_back(m_session.onSessionEvent(event, [this] { resume(); }));
    m_observers.push_back(m_runningApplications.onApplicationActivated(
        [this](const std::optional<platform::RunningApplication>& application) { handleAppActivated(application); }));
    // The cached frames and rectangles must go before the refresh, or later pointer events would
    // be tested against the old display layout.
    m_observers.push_back(m_screens.onScreenParametersChanged([this] {
        handleScreenParametersChanged();
        refreshEventMonitors(m_monitors.modifierFlags());
    }));
    // The defaults may change on any thread; the engine reacts on the main queue.
    m_observers.push_back(m_defaults.onChange([this] {
        // Clearing the observers cannot be relied on to recall work already handed to the main
        // thread, so it is wrapped as well.
        m_mainQueue.runOnMainThread(whileAlive([this] {
            loadSettings();
            refreshEventMonitors(m_monitors.modifierFlags());
        }));
    }));

    const Delivery later{.skipCurrent = true, .onMainQueue = true};
    m_subscriptions.push_back(
        m_actionSets.actionSets.subscribe([this](const auto&) { handleConfigurationChanged(); }, later));
    m_subscriptions.push_back(
        m_hotCorners.occupiedCorners.subscribe([this](const auto&) { handleConfigurationChanged(); }, later));
}

void TriggerEngine::stop() {
    if (!m_started)
        return;
    // Suspending comes first, so monitors and the pending fire are gone before the observations
    // are dropped. It also leaves the suspended flag set, and refreshes install nothing until
    // resume clears it.
    suspend();
    m_observers.clear();
    m_subscriptions.clear();
    m_started = false;
}

void TriggerEngine::suspend() {
    // While this flag is set, refreshEventMonitors sees no sets, so a settings or application
    // change during sleep cannot bring the monitors back.
    m_suspended = true;
    removeAllMonitors();
    resetHover();
}

void TriggerEngine::resume() {
    // The flag must be cleared before the refresh, which would otherwise remove everything again.
    // The flags are read anew because key changes went unseen while the monitors were off.
    m_suspended = false;
    refreshEventMonitors(m_monitors.modifierFlags());
}

void TriggerEngine::loadSettings() {
    loadTriggerSettings(m_settings, m_defaults);
    m_hitTargets.setSensitivities(m_settings.cornerSensitivity, m_settings.zoneSensitivity);
}

void TriggerEngine::ensureSettingsLoaded() {
    if (!m_settings.triggerSettingsLoaded)
        loadSettings();
}

// The two identifiers serve different ends: the bundle ID selects the applicable sets, the path is
// looked up in the ignore list. The combined zones depend on the selected sets and are dropped
// with every update. Without an application both become empty.
void TriggerEngine::updateFrontmostApp(const std::optional<platform::RunningApplication>& application) {
    m_frontmostAppKnown = true;
    m_frontmostBundleID = application ? application->bundleIdentifier : std::nullopt;
    m_frontmostBundlePath = application ? application->bundlePath : std::nullopt;
    m_hitTargets.forgetAllZones();
}

bool TriggerEngine::isFrontmostAppIgnored() {
    ensureSettingsLoaded();
    if (!m_frontmostAppKnown)
        updateFrontmostApp(m_runningApplications.frontmostApplication());
    // An application without a bundle path is never ignored.
    return m_frontmostBundlePath && m_settings.ignoredAppPathSet.contains(*m_frontmostBundlePath);
}

void TriggerEngine::handleAppActivated(const std::optional<platform::RunningApplication>& application) {
    // The notice may come without an application; the platform is then asked who is in front.
    updateFrontmostApp(application ? application : m_runningApplications.frontmostApplication());
    refreshEventMonitors(m_monitors.modifierFlags());
}

void TriggerEngine::handleConfigurationChanged() {
    m_hitTargets.clear();
    refreshEventMonitors(m_monitors.modifierFlags());
}

void TriggerEngine::handleScreenParametersChanged() {
    m_hitTargets.screensChanged();
}

std::vector<const ActionSet*> TriggerEngine::triggerableActionSetPointers() {
    if (!m_frontmostAppKnown)
        updateFrontmostApp(m_runningApplications.frontmostApplication());
    std::vector<const ActionSet*> result;
    for (const ActionSet* set : m_actionSets.applicableActionSetPointers(m_frontmostBundleID)) {
        const auto& positions = CornerPosition::allPositions;
        // One usable position is enough. A set whose positions are all unassigned, set to do
        // nothing or occupied is left out and so never causes a monitor to be installed.
        if (std::any_of(positions.begin(), positions.end(), [&](auto p) { return m_hitTargets.isUsable(*set, p); }))
            result.push_back(set);
    }
    return result;
}

std::vector<ActionSet> TriggerEngine::triggerableActionSets() {
    std::vector<ActionSet> result;
    for (const ActionSet* set : triggerableActionSetPointers())
        result.push_back(*set);
    return result;
}

const std::vector<QRectF>& TriggerEngine::allHitZones() {
    // The function runs only when no zones are cached. Settings are loaded first because the
    // sensitivities determine the size of the rectangles about to be computed.
    return m_hitTargets.allZones([this] {
        ensureSettingsLoaded();
        return triggerableActionSetPointers();
    });
}

// Asks the platform for the front application instead of using the stored bundle ID, and compares
// by id because delayedFire holds a copy of the set.
bool TriggerEngine::stillApplies(const QString& setID) const {
    const auto front = m_runningApplications.frontmostApplication();
    const auto sets = m_actionSets.applicableActionSets(front ? front->bundleIdentifier : std::nullopt);
    return std::any_of(sets.begin(), sets.end(), [&](const ActionSet& s) { return s.id == setID; });
}

bool TriggerEngine::isOnTrayIcon(const QPointF& point) const {
    const std::optional<QRectF> icon = m_trayIcon.geometry();
    return icon && rectContains(*icon, point);
}

void TriggerEngine::refreshEventMonitors(std::uint64_t modifierFlags) {
    // A suspended engine and an ignored application are both treated as having no sets, so one
    // path below removes the monitors and ends the hover.
    const std::vector<ActionSet> sets =
        m_suspended || isFrontmostAppIgnored() ? std::vector<ActionSet>{} : triggerableActionSets();
    if (sets.empty()) {
        removeAllMonitors();
        resetHover();
        return;
    }
    const std::uint64_t masked = modifierFlags & kModifierKeysMask;
    const bool needHover = setsNeedMonitoring(ActivationTrigger::hover, sets, masked);
    const bool needClick = setsNeedMonitoring(ActivationTrigger::click, sets, masked);

    // Modifier monitors depend on the sets alone, not on the keys held now. With a single hover
    // set that needs a modifier and nothing held, needHover is false and only this pair is
    // installed; pressing the key reaches handleFlagsChanged, whose refresh then adds the hover
    // pair.
    if (std::none_of(sets.begin(), sets.end(), needsModifierKey)) {
        removeMonitorPair(m_modifierMonitors);
    } else {
        // A global modifier monitor added before the process was trusted never receives anything: replace it once.
        if (m_modifierMonitors.global && !m_flagsMonitorTrusted && m_monitors.isTrustedForAccessibility())
            removeMonitorPair(m_modifierMonitors);
        installModifierMonitors();
    }
    if (needHover) {
        installHoverMonitors();
    } else {
        removeMonitorPair(m_hoverMonitors);
        // With the hover monitors gone no further move would end the hover, so it is ended here.
        resetHover();
    }
    if (needClick)
        installClickMonitors();
    else
        removeMonitorPair(m_clickMonitors);
}

// Only empty slots are filled, so repeated refreshes do not stack a second monitor on the same
// event, and a pair with one missing half is completed.
void TriggerEngine::installPair(MonitorPair& pair, EventType type,
                                const std::function<void(const InputEvent&)>& handler) {
    if (!pair.local)
        pair.local = m_monitors.addLocalMonitor(platform::eventMask(type), handler);
    if (!pair.global)
        pair.global = m_monitors.addGlobalMonitor(platform::eventMask(type), handler);
}

void TriggerEngine::installHoverMonitors() {
    installPair(m_hoverMonitors, EventType::mouseMoved,
                [this](const InputEvent& event) { handleMouseEvent(ActivationTrigger::hover, event); });
}

void TriggerEngine::installClickMonitors() {
    installPair(m_clickMonitors, EventType::leftMouseDown,
                [this](const InputEvent& event) { handleMouseEvent(ActivationTrigger::click, event); });
}

void TriggerEngine::installModifierMonitors() {
    // Must be read before installPair fills the slot. The trust state is recorded only for a newly
    // added global monitor; updating it for an old one would hide that it still needs replacing.
    const bool addsGlobal = !m_modifierMonitors.global;
    installPair(m_modifierMonitors, EventType::flagsChanged,
                [this](const InputEvent& event) { handleFlagsChanged(event.modifierFlags); });
    if (addsGlobal)
        m_flagsMonitorTrusted = m_monitors.isTrustedForAccessibility();
}

void TriggerEngine::removeMonitorPair(MonitorPair& pair) {
    for (auto* slot : {&pair.local, &pair.global})
        if (*slot) {
            m_monitors.removeMonitor(**slot);
            // An emptied slot lets installPair add a monitor again and makes a second removal
            // harmless.
            slot->reset();
        }
}

void TriggerEngine::removeAllMonitors() {
    removeMonitorPair(m_hoverMonitors);
    removeMonitorPair(m_clickMonitors);
    removeMonitorPair(m_modifierMonitors);
}

void TriggerEngine::handleFlagsChanged(std::uint64_t modifierFlags) {
    // The hover began under the old flags, so its pending fire must not survive the change.
    resetHover();
    refreshEventMonitors(modifierFlags);
}

void TriggerEngine::handleMouseEvent(ActivationTrigger trigger, const InputEvent& event) {
    if (m_suspended)
        return;
    // The event carries the pointer's location: the platform is not asked again.
    const QPointF pointer = event.location;
    // During a hover the quick test is skipped: a pointer that has left every zone must still get
    // through to the code that resets the hover.
    if (!m_activePosition) {
        // The quick rejection: most pointer events are far from every trigger.
        const auto& zones = allHitZones();
        if (std::none_of(zones.begin(), zones.end(), [&](const QRectF& r) { return rectContains(r, pointer); }))
            return;
    }
    // Pointing at the tray icon is meant for the icon: the corner around it stays quiet, and a hover ends there.
    if (isFrontmostAppIgnored() || isOnTrayIcon(pointer)) {
        resetHover();
        return;
    }
    // The first set with the right trigger and flags ends the search, even if handleHit then finds
    // the pointer outside its rectangles; later sets are not tried.
    for (const ActionSet* set : triggerableActionSetPointers()) {
        if (set->activation.trigger != trigger || !matchesFlags(*set, event.modifierFlags))
            continue;
        handleHit(*set, pointer);
        return;
    }
    // A click that matches no set leaves a hover in progress alone.
    if (trigger == ActivationTrigger::hover)
        resetHover();
}

void TriggerEngine::handleHit(const ActionSet& set, const QPointF& pointer) {
    if (isFrontmostAppIgnored()) {
        resetHover();
        return;
    }
    ensureSettingsLoaded();
    const double delay = m_settings.triggerDelay;
    const bool sound = m_settings.playTriggerSound;
    const settings::SoundEffect soundEffect = m_settings.triggerSound;

    const auto& targets = m_hitTargets.targets(set);
    // The quick test covered the rectangles of all triggerable sets, so the pointer may still miss
    // those of this one.
    const auto hit = std::find_if(targets.begin(), targets.end(),
                                  [&](const ActiveHitTarget& t) { return rectContains(t.hitZone, pointer); });
    if (hit == targets.end()) {
        resetHover();
        return;
    }
    const CornerPosition::Corner position = hit->corner;
    // Copied, because the posted work runs after the cached targets may have been cleared.
    const QRectF rect = hit->hitZone;
    const bool hover = set.activation.trigger == ActivationTrigger::hover;
    if (hover) {
        // Moves within the active position stop here, so they neither restart the delay nor fire
        // again. The position is stored before the wait begins for the same reason.
        if (m_activePosition == position)
            return;
        m_activePosition = position;
    }
    showOverlayLater(rect);
    if (delay > 0) {
        // The timer may drift by a fifth of the delay, but by no less than 0.01 s: a delay of 0.5
        // gives 0.1, while 0.02 would give 0.004 and is raised to 0.01.
        const double tolerance = std::max(0.2 * delay, 0.01);
        // The set is captured by value, since the reference points into a list that may change
        // during the wait.
        auto task = m_mainQueue.postAfter(delay, tolerance, whileAlive([this, rect, set, position, sound, soundEffect] {
                                              delayedFire(rect, set, position, sound, soundEffect);
                                          }));
        // Only a hover's task is kept for resetHover to cancel. A delayed click depends on the
        // checks in delayedFire alone.
        if (hover) {
            if (m_pendingFire)
                m_pendingFire->cancel();
            m_pendingFire = task;
        }
        return;
    }
    runAssignedAction(position, set);
    playSound(sound, soundEffect);
}

// Repeats the conditions of the hit with fresh pointer and modifier values, since any of them may
// have changed during the wait. The sound settings are those read at the hit.
void TriggerEngine::delayedFire(const QRectF& rect, const ActionSet& set, CornerPosition::Corner position, bool sound,
                                settings::SoundEffect soundEffect) {
    const QPointF pointer = m_monitors.pointerLocation();
    if (!rectContains(rect, pointer) || isOnTrayIcon(pointer))
        return;
    if (isFrontmostAppIgnored())
        return;
    if (!matchesFlags(set, m_monitors.modifierFlags()))
        return;
    // The set was copied at the hit; another application may have come to the front since.
    if (!stillApplies(set.id))
        return;
    runAssignedAction(position, set);
    playSound(sound, soundEffect);
}

// Safe to call on every stray move: the overlay is hidden only if a position was active, so calls
// without a hover post nothing to the queue.
void TriggerEngine::resetHover() {
    if (m_pendingFire) {
        m_pendingFire->cancel();
        m_pendingFire.reset();
    }
    if (!m_activePosition)
        return;
    m_activePosition.reset();
    hideOverlayLater();
}

void TriggerEngine::runAssignedAction(CornerPosition::Corner position, const ActionSet& set) {
    // The namespace is needed: an unqualified name would find the member function and hide the
    // free one.
    tessavane::runAssignedAction(position, set, m_hotCorners, m_actions);
}

void TriggerEngine::playSound(bool on, settings::SoundEffect sound) {
    if (on)
        m_sounds.play(toText(sound));
}

void TriggerEngine::showOverlayLater(const QRectF& rect) {
    // Posted with no delay, so the overlay is drawn on a later turn and not inside the event
    // handler.
    m_mainQueue.postAfter(0, 0, whileAlive([this, rect] { m_overlay.show(rect); }));
}

void TriggerEngine::hideOverlayLater() {
    m_mainQueue.postAfter(0, 0, whileAlive([this] { m_overlay.hide(); }));
}

} // namespace tessavane
