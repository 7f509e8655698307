#pragma once

namespace tessavane::platform {

/// How the program presents itself on the desktop.
enum class ActivationPolicy {
    /// An ordinary application: it has an icon among the running applications (the Dock, a taskbar).
    regular,
    /// A helper without such an icon, reached through its menu-bar item.
    accessory
};

} // namespace tessavane::platform
