#pragma once

#include "platform/api/ActivationPolicy.h"

#include <functional>
#include <optional>

namespace tessavane::platform {
class ActivationPolicySwitch;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane {

/// The one keeper of what outlives the main window's views. Today it holds the rule for the program's activation
/// policy: a regular application while the main window is visible or "showInDock" is on, an accessory otherwise.
/// Main thread only.
class WindowManager {
public:
    WindowManager(platform::UserDefaults& defaults, platform::ActivationPolicySwitch& activationPolicy);

    /// The shared instance, wired to the installed platform.
    static WindowManager& shared();

    /// Remembers the main window by the one thing the rule asks of it: whether it is visible now. The function must
    /// answer false once the window is gone; an empty function forgets the window.
    void setMainWindow(std::function<bool()> isVisible) { m_mainWindowVisible = std::move(isVisible); }

    /// Applies the rule. Without an argument the window's visibility is the remembered window's, false while there
    /// is none. The policy is set only when it differs from the one in force.
    void updateActivationPolicy(std::optional<bool> windowVisible = std::nullopt);

    /// The policy the rule asks for.
    static platform::ActivationPolicy wantedPolicy(bool showInDock, bool windowVisible);

private:
    platform::UserDefaults& m_defaults;
    platform::ActivationPolicySwitch& m_activationPolicy;
    std::function<bool()> m_mainWindowVisible;
};

} // namespace tessavane
