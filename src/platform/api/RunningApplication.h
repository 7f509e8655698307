#pragma once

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

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

} // namespace tessavane::platform
