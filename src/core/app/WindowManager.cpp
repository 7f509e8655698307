/*
 * Keeps the published window state and the activation policy in step while the main window is
 * shown, hidden, minimised or closed. Showing has two stages: state and policy change at once, the
 * window itself is raised or opened in a posted step. Both close callbacks end in the same reset.
 * The window is held weakly, so its absence is handled wherever it is used.
 */
#include "WindowManager.h"

#include "core/settings/SettingsReader.h"
#include "platform/api/ActivationPolicySwitch.h"
#include "platform/api/MainQueue.h"
#include "platform/api/RunningApplications.h"

namespace tessavane {

using platform::ActivationPolicy;

// The window counts as shown from the start, before one is remembered. The policy is not touched
// here.
WindowManager::WindowManager(platform::MainQueue& mainQueue, platform::UserDefaults& defaults,
                             platform::ActivationPolicySwitch& activationPolicy,
                             platform::RunningApplications& runningApplications)
    : selectedTab(mainQueue, SelectedTab::zones)
    , activeModal(mainQueue, std::nullopt)
    , isMainWindowVisible(mainQueue, true)
    , m_mainQueue(mainQueue)
    , m_defaults(defaults)
    , m_activationPolicy(activationPolicy)
    , m_runningApplications(runningApplications) {}

// With the setting off, a visible window gives regular and a hidden one accessory; with it on, the
// result is regular either way.
ActivationPolicy WindowManager::wantedPolicy(bool showInDock, bool windowVisible) {
    return showInDock || windowVisible ? ActivationPolicy::regular : ActivationPolicy::accessory;
}

void WindowManager::updateActivationPolicy(std::optional<bool> windowVisible) {
    bool visible = false;
    // A caller's value wins over the window's own answer, which may lag behind or differ during a
    // callback.
    if (windowVisible) {
        visible = *windowVisible;
    } else if (const auto window = mainWindow()) {
        visible = window->isVisible();
    }
    const ActivationPolicy wanted = wantedPolicy(settings::SettingsReader(m_defaults).showInDock(), visible);
    if (m_activationPolicy.policy() != wanted)
        m_activationPolicy.setPolicy(wanted);
}

void WindowManager::showMainWindow(std::optional<SelectedTab> tab) {
    if (tab)
        selectedTab.set(*tab);
    markVisible();
    // Set directly, not through the rule: the window may still be hidden here, and with
    // "showInDock" off the rule would then answer accessory.
    if (m_activationPolicy.policy() != ActivationPolicy::regular)
        m_activationPolicy.setPolicy(ActivationPolicy::regular);
    // The posted step may come due after a relaunch has destroyed this manager.
    m_mainQueue.post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            bringMainWindowToFront();
    });
}

void WindowManager::bringMainWindowToFront() {
    if (const auto window = mainWindow()) {
        if (window->isMiniaturized())
            window->deminiaturize();
        window->makeKeyAndOrderFront();
    } else if (openWindowAction) {
        openWindowAction();
    }
    // Runs in every case, even when there is neither a window nor a way to open one.
    m_runningApplications.activateThisApplication();
}

bool WindowManager::windowShouldClose() {
    if (isTerminating)
        return true;
    activeModal.set(std::nullopt);
    if (const auto window = mainWindow())
        window->orderOut();
    resetForHiddenWindow();
    return false;
}

void WindowManager::windowWillClose() {
    if (isTerminating)
        return;
    activeModal.set(std::nullopt);
    resetForHiddenWindow();
}

void WindowManager::resetForHiddenWindow() {
    selectedTab.set(SelectedTab::zones);
    isMainWindowVisible.set(false);
    // Passes false outright, because on the closing path nothing here has hidden the window and it
    // might still report itself visible.
    updateActivationPolicy(false);
}

void WindowManager::windowDidMiniaturize() {
    // Only the policy is renewed; the published visibility keeps its value while the window is
    // minimised.
    updateActivationPolicy(true);
}

void WindowManager::windowDidDeminiaturize() {
    markVisible();
    updateActivationPolicy(true);
}

void WindowManager::windowDidBecomeKey() {
    markVisible();
    updateActivationPolicy(true);
}

void WindowManager::markVisible() {
    // Repeated key events find the value already true and do not set it again.
    if (!isMainWindowVisible.get())
        isMainWindowVisible.set(true);
}

} // namespace tessavane
