#pragma once

#include "ActivationPolicy.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tessavane::platform {

/// An application that is running.
struct RunningApplication {
    /// The application's identifier; absent when it has none.
    std::optional<QString> bundleIdentifier;
    /// Where the application is installed; absent when it has no location.
    std::optional<QString> bundlePath;
    QString localizedName;
    qint64 processIdentifier = 0;
    /// Whether it shows among the running applications (a Dock or taskbar icon) or only as a helper.
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    /// Whether its windows are hidden as a whole (not merely minimised), as the listing found it.
    bool hidden = false;
    /// Whether it had quit when the listing was made.
    bool terminated = false;
    /// When it was started; absent when the desktop does not say.
    std::optional<QDateTime> launchDate = std::nullopt;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

} // namespace tessavane::platform
