/*
 * Describes the top-level windows that the window manager lists, by asking the X server over a
 * connection of its own. `request` sends all questions about a window without waiting and
 * `collect` reads the answers, so many windows cost little more waiting than one. Three passes
 * then fill in what is better asked for all windows together: `nameProcesses`, `nameUntitled` and
 * `nameOwners`. Their order matters: the process numbers and machine names are matched to the
 * windows by index, which `nameUntitled` may shift by removing windows, and `nameOwners` groups
 * the windows by the process numbers found first.
 */
#include "LinuxWindows.h"

#include "platform/linux/x11/GlobalCoordinates.h"
#include "platform/linux/x11/X11ClientMachine.h"
#include "platform/linux/x11/X11ServerPids.h"
#include "platform/linux/x11/XcbReplies.h"

#include <QScreen>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace tessavane::desktop {

namespace {

// `m_atoms` is filled from this list and read through the `Atom` enumerators, so a name added,
// removed or moved here needs the same change there.
constexpr std::array<const char*, 21> atomNames = {
    "_NET_CLIENT_LIST_STACKING",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_OPACITY",
    "_NET_FRAME_EXTENTS",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION",
    "_NET_WM_WINDOW_TYPE_COMBO",
    "_NET_WM_WINDOW_TYPE_DND",
};

// Long enough for any title or class worth showing, in 32-bit units.
constexpr std::uint32_t textLength = 1024;

template <typename Reply> using Owned = XcbReplies::Owned<Reply>;
// Gives an empty array for a missing reply or one not made of 8-bit units. Only the text before
// the first zero byte is kept, so a property holding several strings, such as WM_CLASS, has to be
// read another way.
QByteArray bytes(const Owned<xcb_get_property_reply_t>& reply) {
    if (!reply || reply->format != 8)
        return {};
    QByteArray text(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
    // A text may end in a zero byte.
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text.truncate(end);
    return text;
}

} // namespace

// The cookies of one window's questions, filled by `request` and each redeemed once by `collect`.
// They have no initial values, so a `Pending` from elsewhere must not be collected.
struct LinuxWindows::Pending {
    std::uint32_t window = 0;
    xcb_get_property_cookie_t pid;
    xcb_get_property_cookie_t machine;
    xcb_get_property_cookie_t netName;
    xcb_get_property_cookie_t type;
    xcb_get_property_cookie_t opacity;
    xcb_get_property_cookie_t extents;
    xcb_get_property_cookie_t windowClass;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
};

LinuxWindows::LinuxWindows(OwnerNamesOf ownerNamesOf, const char* displayName)
    : m_ownerNamesOf(std::move(ownerNamesOf)) {
    m_connection = XcbReplies::connect(displayName, m_root);
    // A connection that failed is kept as it is: the queries test its state before they use it,
    // and the atoms are never asked for.
    if (xcb_connection_has_error(m_connection))
        return;
    m_atoms = XcbReplies::internAtoms(m_connection, atomNames);
}

LinuxWindows::~LinuxWindows() {
    // Also right for a connection in an error state, which xcb still expects to be handed back.
    xcb_disconnect(m_connection);
}

std::vector<platform::WindowInfo> LinuxWindows::windowList(platform::WindowListQuery query) {
    if (xcb_connection_has_error(m_connection) || m_root == 0)
        return {};
    // The length is counted in 32-bit units, so this asks for the whole list while its size in
    // bytes still fits 32 bits.
    const auto stacking =
        XcbReplies::property(m_connection, xcb_get_property(m_connection, 0, m_root, m_atoms[clientListStacking],
                                                            XCB_ATOM_WINDOW, 0, UINT32_MAX / 4));
    std::vector<std::uint32_t> windows = XcbReplies::numbers(stacking);
    // The stacking list runs bottom to top.
    std::reverse(windows.begin(), windows.end());
    std::vector<platform::WindowInfo> listed = describe(windows);
    // Filtered only after describing, since whether a window is on screen or belongs to the
    // desktop is known from its own answers. Each condition counts only when the query asks for
    // it.
    std::erase_if(listed, [&query](const platform::WindowInfo& window) {
        return (query.onScreenOnly && !window.onScreen) || (query.excludeDesktopElements && window.desktopElement);
    });
    return listed;
}

std::optional<platform::WindowInfo> LinuxWindows::window(qint64 number) {
    // The range is checked before the number is narrowed: 4294967297 would otherwise become window
    // 1.
    if (xcb_connection_has_error(m_connection) || m_root == 0 || number <= 0 || number > UINT32_MAX)
        return std::nullopt;
    const auto window = static_cast<std::uint32_t>(number);
    // The client list and the window's own properties go out together.
    const xcb_get_property_cookie_t stackingCookie =
        xcb_get_property(m_connection, 0, m_root, m_atoms[clientListStacking], XCB_ATOM_WINDOW, 0, UINT32_MAX / 4);
    Pending pending = request(window);
    const std::vector<std::uint32_t> clients = XcbReplies::numbers(XcbReplies::property(m_connection, stackingCookie));
    std::vector<platform::WindowInfo> described;
    std::vector<std::vector<std::uint32_t>> pids;
    std::vector<QByteArray> machines;
    // Collected even if the window turns out not to be in the client list, so that its replies do
    // not stay behind on the connection. The vectors hold one entry or none.
    if (auto collected = collect(pending, pids, machines))
        described.push_back(std::move(*collected));
    nameProcesses(described, pids, machines);
    nameUntitled(described);
    nameOwners(described);
    // The window may have vanished, or it may exist without being a listed client, such as a
    // window manager's frame or a child window. Neither is reported.
    if (described.empty() || std::find(clients.begin(), clients.end(), window) == clients.end())
        return std::nullopt;
    return std::move(described.front());
}

// All questions for all windows go out in the first loop and no answer is awaited before the
// second. The order of `windows` is kept, with those that vanished left out.
std::vector<platform::WindowInfo> LinuxWindows::describe(const std::vector<std::uint32_t>& windows) {
    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (const std::uint32_t window : windows)
        pending.push_back(request(window));
    std::vector<platform::WindowInfo> described;
    // `collect` adds to both vectors only when it returns a window, so index i means the same
    // window in all three.
    std::vector<std::vector<std::uint32_t>> pids;
    std::vector<QByteArray> machines;
    for (Pending& each : pending)
        if (auto window = collect(each, pids, machines))
            described.push_back(std::move(*window));
    nameProcesses(described, pids, machines);
    nameUntitled(described);
    nameOwners(described);
    return described;
}

void LinuxWindows::nameOwners(std::vector<platform::WindowInfo>& windows) const {
    if (!m_ownerNamesOf || windows.empty())
        return;
    // One window of each process is asked about, each window without a process on its own, all of them at once.
    std::vector<unsigned long> asked;
    // For each window, the index of its question in `asked`. Windows of processes 7, 0, 7, 0 ask
    // about the first, second and fourth, and this becomes 0, 1, 0, 2.
    std::vector<std::size_t> answerOf(windows.size());
    std::map<qint64, std::size_t> askedForProcess;
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const qint64 pid = windows[index].ownerPid;
        // Process 0 stands for an unknown owner and is never entered in the map, so unrelated
        // windows without a process do not share a name.
        if (const auto known = askedForProcess.find(pid); pid != 0 && known != askedForProcess.end()) {
            answerOf[index] = known->second;
            continue;
        }
        answerOf[index] = asked.size();
        if (pid != 0)
            askedForProcess.emplace(pid, asked.size());
        asked.push_back(static_cast<unsigned long>(windows[index].number));
    }
    const std::vector<QString> names = m_ownerNamesOf(asked);
    // An answer that is missing or empty leaves the class name set by `collect`.
    for (std::size_t index = 0; index < windows.size(); ++index)
        if (answerOf[index] < names.size() && !names[answerOf[index]].isEmpty())
            windows[index].ownerName = names[answerOf[index]];
}

// Needs `pids` and `machines` to run parallel to `windows`, and so has to come before any window
// is removed.
void LinuxWindows::nameProcesses(std::vector<platform::WindowInfo>& windows,
                                 std::vector<std::vector<std::uint32_t>>& pids,
                                 const std::vector<QByteArray>& machines) const {
    std::vector<std::uint32_t> numbers;
    numbers.reserve(windows.size());
    for (const platform::WindowInfo& window : windows)
        numbers.push_back(static_cast<std::uint32_t>(window.number));
    // The numbers are in the order of `windows`, so what is added to `pids` lands with the right
    // window.
    x11client::addServerPids(m_connection, numbers, machines, pids);
    for (std::size_t index = 0; index < windows.size(); ++index) {
        // The process number of another machine's client names no process here.
        windows[index].ownerPid = x11client::localPid(pids[index], machines[index]);
        windows[index].ownerPidOfUnnamedMachine = x11client::pidOfUnnamedMachine(pids[index], machines[index]);
    }
}

// Fills empty titles from WM_NAME and drops the windows found gone while doing so, which makes
// indexes taken before this call invalid.
void LinuxWindows::nameUntitled(std::vector<platform::WindowInfo>& windows) {
    // Most clients set _NET_WM_NAME, so WM_NAME is asked for only where it is missing, for all those windows at once.
    std::vector<std::pair<std::size_t, xcb_get_property_cookie_t>> asked;
    for (std::size_t index = 0; index < windows.size(); ++index)
        if (windows[index].title.isEmpty())
            asked.emplace_back(index,
                               xcb_get_property(m_connection, 0, static_cast<std::uint32_t>(windows[index].number),
                                                XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, textLength));
    if (asked.empty())
        return;
    // Windows are marked here and removed after the loop, because the outstanding cookies refer to
    // them by index.
    std::vector<bool> gone(windows.size(), false);
    for (const auto& [index, cookie] : asked) {
        // With a place given for it, an error is returned here with its reply instead of turning
        // up among the connection's events.
        xcb_generic_error_t* error = nullptr;
        Owned<xcb_get_property_reply_t> name(xcb_get_property_reply(m_connection, cookie, &error));
        if (error) {
            // The window vanished since its other properties were read.
            std::free(error);
            gone[index] = true;
            continue;
        }
        // The window exists but has no WM_NAME either: it stays in the list with an empty title.
        if (!name || name->type == XCB_NONE)
            continue;
        // WM_NAME of type STRING is Latin-1; other encodings are taken as UTF-8.
        const QByteArray title = bytes(name);
        windows[index].title = name->type == XCB_ATOM_STRING ? QString::fromLatin1(title) : QString::fromUtf8(title);
    }
    // Closes the gaps while keeping the order: with the second of three windows gone, the third
    // moves to index 1 and the size becomes 2.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < windows.size(); ++index)
        if (!gone[index])
            windows[kept++] = std::move(windows[index]);
    windows.resize(kept);
}

// Only sends. Every cookie set here must be redeemed in `collect`, so a question added here needs
// its reply read there.
LinuxWindows::Pending LinuxWindows::request(std::uint32_t window) {
    // Lengths are in 32-bit units, so `textLength` allows 4096 bytes. The server sends no value
    // for a property stored under another type than the one asked for.
    auto property = [this, window](std::uint32_t name, std::uint32_t type, std::uint32_t length) {
        return xcb_get_property(m_connection, 0, window, name, type, 0, length);
    };
    Pending pending;
    pending.window = window;
    pending.pid = property(m_atoms[wmPid], XCB_ATOM_CARDINAL, 1);
    pending.machine = property(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, textLength);
    pending.netName = property(m_atoms[wmName], m_atoms[utf8String], textLength);
    pending.type = property(m_atoms[windowType], XCB_ATOM_ATOM, 32);
    pending.opacity = property(m_atoms[windowOpacity], XCB_ATOM_CARDINAL, 1);
    pending.extents = property(m_atoms[frameExtents], XCB_ATOM_CARDINAL, 4);
    pending.windowClass = property(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, textLength);
    pending.attributes = xcb_get_window_attributes(m_connection, window);
    pending.geometry = xcb_get_geometry(m_connection, window);
    // A window manager reparents its clients into frames, so the position is asked relative to the root window.
    pending.position = xcb_translate_coordinates(m_connection, window, m_root, 0, 0);
    return pending;
}

// Returns nothing for a window that vanished, and then leaves `pids` and `machines` untouched too,
// which keeps them parallel to the caller's windows.
std::optional<platform::WindowInfo> LinuxWindows::collect(Pending& pending,
                                                          std::vector<std::vector<std::uint32_t>>& pids,
                                                          std::vector<QByteArray>& machines) {
    // Every reply is read, even of a window found gone, so that none is left waiting on the connection.
    const auto pid = XcbReplies::property(m_connection, pending.pid);
    const auto machine = XcbReplies::property(m_connection, pending.machine);
    const auto netName = XcbReplies::property(m_connection, pending.netName);
    const auto type = XcbReplies::property(m_connection, pending.type);
    const auto opacity = XcbReplies::property(m_connection, pending.opacity);
    const auto extents = XcbReplies::property(m_connection, pending.extents);
    const auto windowClass = XcbReplies::property(m_connection, pending.windowClass);
    xcb_generic_error_t* error = nullptr;
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, pending.attributes, &error));
    // An error belongs to the caller and has to be freed; without one the pointer is null, which
    // `free` accepts.
    std::free(error);
    error = nullptr;
    const Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(m_connection, pending.geometry, &error));
    std::free(error);
    error = nullptr;
    const Owned<xcb_translate_coordinates_reply_t> position(
        xcb_translate_coordinates_reply(m_connection, pending.position, &error));
    std::free(error);
    // A missing property is ordinary and handled below, but without these three replies there is
    // no window to describe. The test has to stay ahead of the additions to `pids` and `machines`.
    if (!attributes || !geometry || !position)
        return std::nullopt;

    platform::WindowInfo window;
    window.number = pending.window;
    // Named with the others' (`nameProcesses`).
    pids.push_back(XcbReplies::numbers(pid));
    machines.push_back(XcbReplies::bytes(machine));
    // Without a _NET_WM_NAME the title is WM_NAME, asked for afterwards (`nameUntitled`).
    window.title = QString::fromUtf8(bytes(netName));
    window.layer = layerOf(XcbReplies::numbers(type), window.desktopElement);
    // The property spans the full 32-bit range: 0xFFFFFFFF gives 1.0 and 0x7FFFFFFF about 0.5.
    // Without it the default alpha stays.
    if (const auto values = XcbReplies::numbers(opacity); !values.empty())
        window.alpha = static_cast<double>(values.front()) / 0xFFFFFFFFu;
    // Viewable means that the window and all its ancestors are mapped, so a client inside an
    // unmapped frame does not count. Being covered by other windows makes no difference.
    window.onScreen = attributes->map_state == XCB_MAP_STATE_VIEWABLE;

    // Left, right, top and bottom widths of the decorations the window manager draws around the client.
    QRectF frame(position->dst_x, position->dst_y, geometry->width, geometry->height);
    // `adjust` takes left, top, right, bottom, hence the indexes 0, 2, 1, 3. A client of 800 by
    // 600 at (100, 100) with extents 1, 1, 30, 1 gets a frame of 802 by 631 at (99, 70). The
    // widths are unsigned, so they become doubles before they are negated.
    if (const auto widths = XcbReplies::numbers(extents); widths.size() == 4)
        frame.adjust(-static_cast<double>(widths[0]), -static_cast<double>(widths[2]), widths[1], widths[3]);
    const QScreen* primary = GlobalCoordinates::primaryScreen();
    // X answers in device pixels. The primary screen's ratio is applied to every window, whichever
    // screen it is on: at a ratio of 2, a frame 1600 wide is reported as 800.
    const double ratio = primary ? primary->devicePixelRatio() : 1.0;
    window.bounds = QRectF(frame.topLeft() / ratio, frame.size() / ratio);

    // WM_CLASS is "instance\0class\0".
    QString className;
    if (windowClass && windowClass->format == 8) {
        const QByteArray all(static_cast<const char*>(xcb_get_property_value(windowClass.get())),
                             xcb_get_property_value_length(windowClass.get()));
        // Split here rather than read with `bytes`, which would stop at the first zero and give
        // only the instance. The class is the second part; a value without any zero byte is taken
        // whole.
        const QList<QByteArray> parts = all.split('\0');
        className = QString::fromUtf8(parts.size() > 1 ? parts[1] : parts.value(0));
    }
    // Until the owner's application is named (`nameOwners`).
    window.ownerName = className;
    return window;
}

// Gives the level of a window's type and sets `desktopElement` when a type is recognised;
// otherwise the caller's value stays.
int LinuxWindows::layerOf(const std::vector<std::uint32_t>& types, bool& desktopElement) const {
    // The first type this list knows counts, as the window prefers its types in that order. Levels other than 0 keep
    // the order in which such windows stack: the desktop below everything, docks and menus above applications.
    const std::array<std::pair<Atom, int>, 14> levels = {{
        {typeNormal, 0},
        {typeDialog, 0},
        {typeDesktop, -1},
        {typeDock, 20},
        {typeToolbar, 3},
        {typeMenu, 3},
        {typeUtility, 3},
        {typeSplash, 3},
        {typeDropdownMenu, 101},
        {typePopupMenu, 101},
        {typeCombo, 101},
        {typeTooltip, 102},
        {typeNotification, 102},
        {typeDnd, 500},
    }};
    // The window's types form the outer loop, so its own preference decides and not the order of
    // the table: an unknown type followed by dock and normal gives 20.
    for (const std::uint32_t type : types)
        for (const auto& [atom, level] : levels)
            if (m_atoms[atom] == type) {
                // Only the desktop itself counts as a desktop element; a dock does not.
                desktopElement = atom == typeDesktop;
                return level;
            }
    // An untyped window is a normal window, or a dialog when it is transient for another: level 0 either way, so
    // WM_TRANSIENT_FOR need not be read.
    return 0;
}

} // namespace tessavane::desktop
