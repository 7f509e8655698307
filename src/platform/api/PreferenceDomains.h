#pragma once

#include "PropertyValue.h"
#include "Subscription.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::platform {

/// A hot corner that the running desktop itself keeps switched on: what it does there and where the user switches
/// it off.
struct DesktopHotCorner {
    enum class Corner {
        topLeft,
        topRight,
        bottomLeft,
        bottomRight
    };
    Corner corner = Corner::topLeft;
    /// The desktop's name as its users know it ("GNOME").
    QString desktop;
    /// What the desktop does at the corner ("Activities Overview").
    QString function;
    /// Where the user switches it off ("Settings › Multitasking › Hot Corner").
    QString switchedOffIn;

    friend bool operator==(const DesktopHotCorner&, const DesktopHotCorner&) = default;
};

/// Read-only access to the preferences of other programs, by domain name, and to the running desktop's own hot
/// corners.
class PreferenceDomains {
public:
    virtual ~PreferenceDomains() = default;

    /// Re-reads the domain so that changes made by its owner since the last read are seen.
    virtual void synchronize(const QString& domain) = 0;

    /// The value of one key in a domain; absent when the domain or the key does not exist.
    virtual std::optional<PropertyValue> copyValue(const QString& domain, const QString& key) const = 0;

    /// The hot corners the running desktop keeps switched on, read afresh, at most one per corner; empty on a
    /// desktop that has none or keeps none on. Any thread.
    virtual std::vector<DesktopHotCorner> desktopHotCorners() const = 0;

    /// Calls `changed` on the main thread after the desktop's hot corners may have changed (where the desktop
    /// announces its changes), until the subscription ends. Call on the main thread.
    virtual Subscription onDesktopHotCornersChange(std::function<void()> changed) = 0;
};

} // namespace tessavane::platform
