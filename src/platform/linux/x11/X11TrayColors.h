#pragma once

#include "platform/api/Subscription.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

namespace tessavane::desktop {

class X11Connection;

/// The colours the desktop's tray gives its icons (`_NET_SYSTEM_TRAY_COLORS` on the tray's manager window), read on a
/// connection of its own, with a call whenever a tray appears or its colours change. Main thread only.
class X11TrayColors {
public:
    /// Connects to the display named by $DISPLAY; `changed` is called on the main thread.
    explicit X11TrayColors(std::function<void()> changed);
    ~X11TrayColors();
    X11TrayColors(const X11TrayColors&) = delete;
    X11TrayColors& operator=(const X11TrayColors&) = delete;

    /// The tray's foreground colour; none without a tray or an X display, or when the tray names no colours.
    std::optional<QColor> foreground() const;

private:
    /// Follows the property of the tray's manager window now.
    void watchManager();

    std::unique_ptr<X11Connection> m_x11;
    std::function<void()> m_changed;
    platform::Subscription m_events;
    unsigned long m_selection = 0;
    unsigned long m_managerMessage = 0;
    unsigned long m_colors = 0;
    unsigned long m_manager = 0;
};

} // namespace tessavane::desktop
