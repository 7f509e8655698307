#pragma once

#include "platform/api/Windows.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// XCB's own type, kept out of headers.
struct xcb_connection_t;

namespace tessavane::desktop {

/// The window manager's client windows, read on a connection to the X server of its own (XCB, so that the requests
/// for every window go out together and their replies are read afterwards: one round trip for the whole list).
/// Front to back is `_NET_CLIENT_LIST_STACKING` reversed; a window's number is its client XID. A client that vanishes
/// while being read is left out. Without an X display every listing is empty.
class LinuxWindows final : public platform::Windows {
public:
    /// The names of the applications owning the windows, in their order; empty where unknown (the window's WM_CLASS
    /// class is used then). Asked once in each listing, for one window of each process.
    using OwnerNamesOf = std::function<std::vector<QString>(const std::vector<unsigned long>& windows)>;

    /// Opens the display named by $DISPLAY (or the given name).
    explicit LinuxWindows(OwnerNamesOf ownerNamesOf = {}, const char* displayName = nullptr);
    ~LinuxWindows() override;
    LinuxWindows(const LinuxWindows&) = delete;
    LinuxWindows& operator=(const LinuxWindows&) = delete;

    /// Owner from `_NET_WM_PID`, else the process the X server names (none for a client whose `WM_CLIENT_MACHINE`
    /// is another machine); title from
    /// `_NET_WM_NAME`, else `WM_NAME`; layer 0 for normal windows and dialogs (an untyped window is one of the two),
    /// another for every other `_NET_WM_WINDOW_TYPE`; desktop elements are the DESKTOP windows; alpha from
    /// `_NET_WM_WINDOW_OPACITY`; on screen when viewable; bounds the client's geometry grown by `_NET_FRAME_EXTENTS`,
    /// divided by the primary display's device-pixel ratio.
    std::vector<platform::WindowInfo> windowList(platform::WindowListQuery query) override;
    /// Only a client window of the window manager is found.
    std::optional<platform::WindowInfo> window(qint64 number) override;

private:
    enum Atom {
        clientListStacking,
        wmPid,
        wmName,
        utf8String,
        windowType,
        windowOpacity,
        frameExtents,
        typeNormal,
        typeDialog,
        typeDesktop,
        typeDock,
        typeToolbar,
        typeMenu,
        typeUtility,
        typeSplash,
        typeDropdownMenu,
        typePopupMenu,
        typeTooltip,
        typeNotification,
        typeCombo,
        typeDnd,
        atomCount
    };

    struct Pending;
    std::vector<platform::WindowInfo> describe(const std::vector<std::uint32_t>& windows);
    Pending request(std::uint32_t window);
    /// The window as far as its own replies tell; its process's `_NET_WM_PID` items and `WM_CLIENT_MACHINE` are
    /// added to the lists for `nameProcesses`.
    std::optional<platform::WindowInfo> collect(Pending& pending, std::vector<std::vector<std::uint32_t>>& pids,
                                                std::vector<QByteArray>& machines);
    /// Each window's owner process, the X server asked for the windows that name none.
    void nameProcesses(std::vector<platform::WindowInfo>& windows, std::vector<std::vector<std::uint32_t>>& pids,
                       const std::vector<QByteArray>& machines) const;
    void nameOwners(std::vector<platform::WindowInfo>& windows) const;
    void nameUntitled(std::vector<platform::WindowInfo>& windows);
    int layerOf(const std::vector<std::uint32_t>& types, bool& desktopElement) const;

    OwnerNamesOf m_ownerNamesOf;
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::vector<std::uint32_t> m_atoms;
};

} // namespace tessavane::desktop
