#pragma once

#include "Result.h"

#include <QString>

#include <optional>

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

    /// The program an enabled registration starts when that is another copy of this program than the running one
    /// (another installation, a build folder, one since removed); nothing when the registration is off, starts this
    /// copy, cannot be read or starts something else.
    virtual std::optional<QString> otherCopy() const = 0;

    /// The program a registration made now starts: the running copy.
    virtual QString program() const = 0;
};

} // namespace tessavane::platform
