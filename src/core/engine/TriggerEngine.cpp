#include "TriggerEngine.h"

#include "SystemHotCornersManager.h"
#include "TriggerSettings.h"
#include "core/actions/CornerAction.h"
#include "core/common/Registry.h"
#include "core/config/ActionSetManager.h"
#include "core/feedback/VisualOverlayManager.h"

#include <algorithm>
#include <cmath>

namespace tessavane {

namespace {

using platform::EventType;
using platform::InputEvent;

TriggerEngineState& state() {
    return TriggerEngineState::shared();
}
platform::EventMonitors& monitors() {
    return thePlatform().eventMonitors();
}
std::uint64_t currentFlags() {
    return monitors().modifierFlags();
}

bool matchesFlags(const ActionSet& set, std::uint64_t flags) {
    const auto required = requiredModifierFlags(set);
    return required && *required == (flags & kModifierKeysMask);
}

bool needsModifierKey(const ActionSet& set) {
    return set.activation.method == ActivationMethod::modifier && set.activation.modifierKey;
}

void playSound(bool on, settings::SoundEffect sound) {
    if (on)
        thePlatform().sounds().play(toText(sound));
}

void showOverlayOnMainActor(const QRectF& rect) {
    thePlatform().mainQueue().postAfter(0, 0, [rect] { VisualOverlayManager::shared().show(rect); });
}

void hideOverlayOnMainActor() {
    thePlatform().mainQueue().postAfter(0, 0, [] { VisualOverlayManager::shared().hide(); });
}

// Whether a set with this id still applies to the application in front now.
bool stillApplies(const QString& setID) {
    const auto front = thePlatform().workspace().frontmostApplication();
    const auto sets = ActionSetManager::shared().applicableActionSets(front ? front->bundleIdentifier : std::nullopt);
    return std::any_of(sets.begin(), sets.end(), [&](const ActionSet& s) { return s.id == setID; });
}

void delayedFire(const QRectF& rect, const ActionSet& set, CornerPosition::Corner position, bool sound,
                 settings::SoundEffect soundEffect) {
    if (!rectContains(rect, monitors().pointerLocation()))
        return;
    if (isFrontmostAppIgnored())
        return;
    if (!matchesFlags(set, currentFlags()))
        return;
    // The set was copied at the hit; another application may have come to the front since.
    if (!stillApplies(set.id))
        return;
    runAssignedAction(position, set);
    playSound(sound, soundEffect);
}

void installPair(MonitorPair& pair, EventType type, std::function<void(const InputEvent&)> handler) {
    if (!pair.local)
        pair.local = monitors().addLocalMonitor(platform::eventMask(type), handler);
    if (!pair.global)
        pair.global = monitors().addGlobalMonitor(platform::eventMask(type), handler);
}

} // namespace

std::optional<std::uint64_t> requiredModifierFlags(const ActionSet& set) {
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

bool setsNeedMonitoring(ActivationTrigger trigger, const std::vector<ActionSet>& sets, std::uint64_t maskedFlags) {
    return std::any_of(sets.begin(), sets.end(), [&](const ActionSet& set) {
        if (set.activation.trigger != trigger)
            return false;
        if (set.activation.method == ActivationMethod::none)
            return true;
        return needsModifierKey(set) && modifierMask(*set.activation.modifierKey) == maskedFlags;
    });
}

void startTriggerEngine() {
    auto& s = state();
    if (s.engineStarted)
        return;
    s.engineStarted = true;
    loadTriggerSettings();
    auto& platform = thePlatform();
    updateFrontmostApp(platform.workspace().frontmostApplication());

    using platform::SessionEvent;
    auto& workspace = platform.workspace();
    for (auto event : {SessionEvent::willSleep, SessionEvent::screensDidSleep, SessionEvent::sessionDidResignActive})
        s.observers.push_back(workspace.onSessionEvent(event, [] { suspendTriggerEngine(); }));
    for (auto event : {SessionEvent::didWake, SessionEvent::screensDidWake, SessionEvent::sessionDidBecomeActive})
        s.observers.push_back(workspace.onSessionEvent(event, [] { resumeTriggerEngine(); }));
    s.observers.push_back(workspace.onApplicationActivated(
        [](const std::optional<platform::RunningApplication>& application) { handleAppActivated(application); }));
    s.observers.push_back(platform.screens().onScreenParametersChanged([] {
        handleScreenParametersChanged();
        refreshEventMonitors(currentFlags());
    }));
    // The defaults may change on any thread; the engine reacts on the main queue.
    s.observers.push_back(platform.userDefaults().onChange([] {
        thePlatform().mainQueue().runOnMainThread([] {
            loadTriggerSettings();
            refreshEventMonitors(currentFlags());
        });
    }));

    const Delivery later{.skipCurrent = true, .onMainQueue = true};
    s.engineSubscriptions.push_back(
        ActionSetManager::shared().actionSets.subscribe([](const auto&) { handleConfigurationChanged(); }, later));
    s.engineSubscriptions.push_back(SystemHotCornersManager::shared().occupiedCorners.subscribe(
        [](const auto&) { handleConfigurationChanged(); }, later));
}

void stopTriggerEngine() {
    // Quitting before the engine ever started leaves nothing to stop, and creates nothing.
    const auto existing = Registry::instance().existing<TriggerEngineState>();
    if (!existing || !existing->engineStarted)
        return;
    auto& s = *existing;
    suspendTriggerEngine();
    s.observers.clear();
    s.engineSubscriptions.clear();
    s.engineStarted = false;
}

void suspendTriggerEngine() {
    auto& s = state();
    s.engineSuspended = true;
    removeMonitorPair(s.hoverMonitors);
    removeMonitorPair(s.clickMonitors);
    removeMonitorPair(s.modifierMonitors);
    resetHover();
}

void resumeTriggerEngine() {
    state().engineSuspended = false;
    refreshEventMonitors(currentFlags());
}

void handleAppActivated(const std::optional<platform::RunningApplication>& application) {
    updateFrontmostApp(application ? application : thePlatform().workspace().frontmostApplication());
    refreshEventMonitors(currentFlags());
}

void handleConfigurationChanged() {
    clearHitCaches();
    refreshEventMonitors(currentFlags());
}

void refreshEventMonitors(std::uint64_t modifierFlags) {
    auto& s = state();
    const std::vector<ActionSet> sets =
        s.engineSuspended || isFrontmostAppIgnored() ? std::vector<ActionSet>{} : triggerableActionSets();
    if (sets.empty()) {
        removeMonitorPair(s.hoverMonitors);
        removeMonitorPair(s.clickMonitors);
        removeMonitorPair(s.modifierMonitors);
        resetHover();
        return;
    }
    const std::uint64_t masked = modifierFlags & kModifierKeysMask;
    const bool needHover = setsNeedMonitoring(ActivationTrigger::hover, sets, masked);
    const bool needClick = setsNeedMonitoring(ActivationTrigger::click, sets, masked);

    if (std::none_of(sets.begin(), sets.end(), needsModifierKey)) {
        removeMonitorPair(s.modifierMonitors);
    } else {
        // A global modifier monitor added before the process was trusted never receives anything: replace it once.
        if (s.modifierMonitors.global && !s.flagsMonitorTrusted && monitors().isTrustedForAccessibility())
            removeMonitorPair(s.modifierMonitors);
        installModifierMonitors();
    }
    if (needHover) {
        installHoverMonitors();
    } else {
        removeMonitorPair(s.hoverMonitors);
        resetHover();
    }
    if (needClick)
        installClickMonitors();
    else
        removeMonitorPair(s.clickMonitors);
}

void installHoverMonitors() {
    installPair(state().hoverMonitors, EventType::mouseMoved,
                [](const InputEvent& event) { handleMouseEvent(ActivationTrigger::hover, event.modifierFlags); });
}

void installClickMonitors() {
    installPair(state().clickMonitors, EventType::leftMouseDown,
                [](const InputEvent& event) { handleMouseEvent(ActivationTrigger::click, event.modifierFlags); });
}

void installModifierMonitors() {
    auto& pair = state().modifierMonitors;
    const bool addsGlobal = !pair.global;
    installPair(pair, EventType::flagsChanged, [](const InputEvent& event) {
        resetHover();
        refreshEventMonitors(event.modifierFlags);
    });
    if (addsGlobal)
        state().flagsMonitorTrusted = monitors().isTrustedForAccessibility();
}

void removeMonitorPair(MonitorPair& pair) {
    for (auto* slot : {&pair.local, &pair.global})
        if (*slot) {
            monitors().removeMonitor(**slot);
            slot->reset();
        }
}

void handleMouseEvent(ActivationTrigger trigger, std::uint64_t modifierFlags) {
    auto& s = state();
    if (s.engineSuspended)
        return;
    if (!s.activePosition) {
        // The quick rejection: most pointer events are far from every trigger.
        const auto& zones = allHitZones();
        const QPointF pointer = monitors().pointerLocation();
        if (std::none_of(zones.begin(), zones.end(), [&](const QRectF& r) { return rectContains(r, pointer); }))
            return;
    }
    if (isFrontmostAppIgnored()) {
        resetHover();
        return;
    }
    for (const ActionSet* set : triggerableActionSetPointers()) {
        if (set->activation.trigger != trigger || !matchesFlags(*set, modifierFlags))
            continue;
        handleHit(*set);
        return;
    }
    if (trigger == ActivationTrigger::hover)
        resetHover();
}

void handleHit(const ActionSet& set) {
    auto& s = state();
    if (isFrontmostAppIgnored()) {
        resetHover();
        return;
    }
    if (!s.triggerSettingsLoaded)
        loadTriggerSettings();
    const double delay = s.triggerDelay;
    const bool sound = s.playTriggerSound;
    const settings::SoundEffect soundEffect = s.triggerSound;

    const QPointF pointer = monitors().pointerLocation();
    const auto& targets = hitTargets(set);
    const auto hit = std::find_if(targets.begin(), targets.end(),
                                  [&](const ActiveHitTarget& t) { return rectContains(t.hitZone, pointer); });
    if (hit == targets.end()) {
        resetHover();
        return;
    }
    const CornerPosition::Corner position = hit->corner;
    const QRectF rect = hit->hitZone;
    const bool hover = set.activation.trigger == ActivationTrigger::hover;
    if (hover) {
        if (s.activePosition == position)
            return;
        s.activePosition = position;
    }
    showOverlayOnMainActor(rect);
    if (delay > 0) {
        const double tolerance = std::max(0.2 * delay, 0.01);
        auto task = thePlatform().mainQueue().postAfter(delay, tolerance, [rect, set, position, sound, soundEffect] {
            delayedFire(rect, set, position, sound, soundEffect);
        });
        if (hover) {
            if (s.pendingFire)
                s.pendingFire->cancel();
            s.pendingFire = task;
        }
        return;
    }
    runAssignedAction(position, set);
    playSound(sound, soundEffect);
}

void resetHover() {
    auto& s = state();
    if (s.pendingFire) {
        s.pendingFire->cancel();
        s.pendingFire.reset();
    }
    if (!s.activePosition)
        return;
    s.activePosition.reset();
    hideOverlayOnMainActor();
}

void runAssignedAction(CornerPosition::Corner position, const ActionSet& set) {
    if (SystemHotCornersManager::shared().isOccupied(position))
        return;
    const ActionAssignment& assignment = set.assignment(position);
    if (const CornerAction* action = CornerAction::find(assignment.actionID))
        action->perform(assignment.input);
}

} // namespace tessavane
