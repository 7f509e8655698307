#pragma once

#include "platform/api/Desktops.h"
#include "platform/linux/x11/XcbLazyConnection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tessavane::desktop {

/// The desktops of X11 as the window manager announces them (EWMH), read on an XCB connection of its own (which any
/// thread may use). One display, whose desktop i of `_NET_NUMBER_OF_DESKTOPS` has the identifier i + 1 (in "id64"
/// and "ManagedSpaceID" alike, with no type); the current one is `_NET_CURRENT_DESKTOP`. A window lies on the
/// desktop of its `_NET_WM_DESKTOP`, or on all of them for 0xFFFFFFFF. Without an X display nothing can be asked and
/// every answer is absent; so too in a Wayland session, whose X display shows only the windows of X programs.
class LinuxDesktops final : public platform::Desktops {
public:
    /// Opens the display named by $DISPLAY (or the given name) when first asked.
    explicit LinuxDesktops(const char* displayName = nullptr);

    std::optional<std::vector<platform::DisplayDesktops>> displayDesktops() override;
    /// True with an X display outside a Wayland session.
    bool canListWindowsOnDesktops() const override;
    /// The window manager's clients on any of the desktops, front to back (`_NET_CLIENT_LIST_STACKING` reversed).
    std::optional<std::vector<qint64>> windowsOnDesktops(const std::vector<quint64>& desktopIds) override;
    /// True with an X display outside a Wayland session.
    bool canListDesktopsOfWindows() const override;
    /// Ascending, each once.
    std::optional<std::vector<quint64>> desktopsOfWindows(const std::vector<qint64>& windowNumbers) override;
    std::vector<std::optional<std::vector<quint64>>>
    desktopsOfWindowSets(const std::vector<std::vector<qint64>>& windowSets) override;

private:
    enum Atom {
        numberOfDesktops,
        currentDesktop,
        clientListStacking,
        wmDesktop,
        atomCount
    };

    bool isReadable() const;
    std::uint32_t rootNumber(Atom name, std::uint32_t fallback);
    std::vector<std::uint32_t> desktopsOf(const std::vector<std::uint32_t>& windows);

    XcbLazyConnection m_x11;
    bool m_waylandSession;
};

} // namespace tessavane::desktop
