#pragma once

#include "Result.h"

namespace tessavane::platform {

/// Whether the program starts by itself when the user logs in. The registration belongs to the desktop, not to the
/// user defaults, so it is read afresh at every call and may change from outside between calls.
class LaunchAtLogin {
public:
    virtual ~LaunchAtLogin() = default;

    /// Whether the program is registered to start at login now.
    virtual bool isEnabled() const = 0;

    /// Registers the program to start at login. On failure the registration is as it was, and the result says why.
    virtual Result<void> enable() = 0;

    /// Removes the registration; succeeds when there was none. On failure the result says why.
    virtual Result<void> disable() = 0;
};

} // namespace tessavane::platform
