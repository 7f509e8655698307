#pragma once

#include "platform/api/Desktops.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// XCB's own type, kept out of headers.
struct xcb_connection_t;

namespace tessavane::desktop {

/// The desktops of X11 as the window manager announces them (EWMH), read on an XCB connection of its own (which any
/// thread may use). One display, whose desktop i of `_NET_NUMBER_OF_DESKTOPS` has the identifier i + 1 (in "id64"
/// and "ManagedSpaceID" alike, with no type); the current one is `_NET_CURRENT_DESKTOP`. A window lies on the
/// desktop of its `_NET_WM_DESKTOP`, or on all of them for 0xFFFFFFFF. Without an X display nothing can be asked and
/// every answer is absent.
class LinuxDesktops final : public platform::Desktops {
public:
    /// Opens the display named by $DISPLAY (or the given name) when first asked.
    explicit LinuxDesktops(const char* displayName = nullptr);
    ~LinuxDesktops() override;
    LinuxDesktops(const LinuxDesktops&) = delete;
    LinuxDesktops& operator=(const LinuxDesktops&) = delete;

    std::optional<std::vector<platform::DisplayDesktops>> displayDesktops() override;
    /// True with an X display.
    bool canListWindowsOnDesktops() const override;
    /// The window manager's clients on any of the desktops, front to back (`_NET_CLIENT_LIST_STACKING` reversed).
    std::optional<std::vector<qint64>> windowsOnDesktops(const std::vector<quint64>& desktopIds) override;
    /// True with an X display.
    bool canListDesktopsOfWindows() const override;
    /// Ascending, each once.
    std::optional<std::vector<quint64>> desktopsOfWindows(const std::vector<qint64>& windowNumbers) override;

private:
    enum Atom {
        numberOfDesktops,
        currentDesktop,
        clientListStacking,
        wmDesktop,
        atomCount
    };

    bool isOpen() const;
    std::uint32_t rootNumber(Atom name, std::uint32_t fallback);
    std::vector<std::uint32_t> desktopsOf(const std::vector<std::uint32_t>& windows);

    std::optional<std::string> m_displayName;
    mutable std::once_flag m_opening;
    mutable xcb_connection_t* m_connection = nullptr;
    mutable std::uint32_t m_root = 0;
    mutable std::vector<std::uint32_t> m_atoms;
};

} // namespace tessavane::desktop
