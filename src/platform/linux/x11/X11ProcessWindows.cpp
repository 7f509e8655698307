/*
 * Finds the top-level windows that belong to a process, reads their icons and minimised state, and
 * asks them to close, all through window properties and messages on one XCB connection. The window
 * manager's client list is the starting point: it is grouped by process id, and both the lookup
 * for one process and the closing build on that grouping. Nothing is cached, so each call sees the
 * windows as they are then. The readers send all their per-window requests before taking the first
 * reply. With the connection closed, results are empty, false or 0.
 */
#include "X11ProcessWindows.h"

#include "X11ClientMachine.h"
#include "X11ServerPids.h"
#include "XcbReplies.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tessavane::desktop {
namespace {

// Each value is the index of its name in kProcessWindowAtomNames and is what m_x11.atom is called
// with, so the two lists must keep the same order and length.
enum ProcessWindowAtom {
    clientList,
    wmPid,
    closeWindow,
    wmIcon,
    wmState,
    wmStateHidden,
};

constexpr std::array<const char*, 6> kProcessWindowAtomNames = {
    "_NET_CLIENT_LIST", "_NET_WM_PID", "_NET_CLOSE_WINDOW", "_NET_WM_ICON", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
};

// More states than any window has at once.
constexpr std::uint32_t kLargestStateItems = 64;

// Four megabytes of 32-bit items: more than any icon a window offers.
constexpr std::uint32_t kLargestIconItems = 1024 * 1024;

// A host name fits in 64 bytes; 256 is ample, in 32-bit units.
constexpr std::uint32_t kMachineItems = 64;

// Source indication of a request made on the user's behalf, as a pager makes it.
constexpr std::uint32_t kSourceUser = 2;

} // namespace

X11ProcessWindows::X11ProcessWindows(const char* displayName)
    : m_x11(displayName, {kProcessWindowAtomNames.begin(), kProcessWindowAtomNames.end()}) {}

std::vector<std::uint32_t> X11ProcessWindows::clientsOf(qint64 pid) {
    if (pid <= 0)
        return {};
    // A local map, so the found list can be moved out of it instead of copied.
    auto byPid = clientsByPid();
    const auto found = byPid.find(pid);
    return found == byPid.end() ? std::vector<std::uint32_t>{} : std::move(found->second);
}

std::unordered_map<qint64, std::vector<std::uint32_t>> X11ProcessWindows::clientsByPid() {
    std::unordered_map<qint64, std::vector<std::uint32_t>> byPid;
    if (!m_x11.isOpen())
        return byPid;
    xcb_connection_t* connection = m_x11.connection();
    // The length is counted in 32-bit units; UINT32_MAX / 4 is the largest whose size in bytes
    // still fits in 32 bits (1073741823 * 4 = 4294967292), so the list is in effect read whole.
    const std::vector<std::uint32_t> clients = XcbReplies::numbers(
        XcbReplies::property(connection, xcb_get_property(connection, 0, m_x11.root(), m_x11.atom(clientList),
                                                          XCB_ATOM_WINDOW, 0, UINT32_MAX / 4)));
    // Every request goes out before the first reply is read: one round trip for all the windows.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    cookies.reserve(clients.size());
    for (const std::uint32_t window : clients)
        cookies.emplace_back(
            xcb_get_property(connection, 0, window, m_x11.atom(wmPid), XCB_ATOM_CARDINAL, 0, 1),
            xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 0, kMachineItems));
    // Index i means the same window in clients, cookies, owners and machines; a window without an
    // answer must keep its place, or ids would go to the wrong windows.
    std::vector<std::vector<std::uint32_t>> owners(clients.size());
    std::vector<QByteArray> machines(clients.size());
    for (std::size_t i = 0; i < clients.size(); ++i) {
        owners[i] = XcbReplies::numbers(XcbReplies::property(connection, cookies[i].first));
        machines[i] = XcbReplies::bytes(XcbReplies::property(connection, cookies[i].second));
    }
    x11client::addServerPids(connection, clients, machines, owners);
    // Windows for which no local process id is found are left out. Those of one process keep the
    // order of the client list.
    for (std::size_t i = 0; i < clients.size(); ++i)
        // Another machine's client with the same number is another process.
        if (const qint64 pid = x11client::localPid(owners[i], machines[i]); pid > 0)
            byPid[pid].push_back(clients[i]);
    return byPid;
}

std::vector<unsigned long> X11ProcessWindows::largestIconOf(const std::vector<unsigned long>& windows) {
    if (windows.empty() || !m_x11.isOpen())
        return {};
    xcb_connection_t* connection = m_x11.connection();
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const unsigned long window : windows)
        cookies.push_back(xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), m_x11.atom(wmIcon),
                                           XCB_ATOM_CARDINAL, 0, kLargestIconItems));
    // Size is the number of items in the whole property, which may hold several images, not the
    // size of one image. Only a strictly larger one replaces it, so with 0, 258 and 258 items the
    // second window's is kept; with no icons the result is empty.
    std::vector<std::uint32_t> largest;
    for (const xcb_get_property_cookie_t cookie : cookies)
        if (auto items = XcbReplies::numbers(XcbReplies::property(connection, cookie)); items.size() > largest.size())
            largest = std::move(items);
    return {largest.begin(), largest.end()};
}

std::vector<bool> X11ProcessWindows::minimised(const std::vector<unsigned long>& windows) {
    // Entry i answers for windows[i], and stays false when the state cannot be read.
    std::vector<bool> result(windows.size(), false);
    if (windows.empty() || !m_x11.isOpen())
        return result;
    xcb_connection_t* connection = m_x11.connection();
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const unsigned long window : windows)
        cookies.push_back(xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), m_x11.atom(wmState),
                                           XCB_ATOM_ATOM, 0, kLargestStateItems));
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const auto states = XcbReplies::numbers(XcbReplies::property(connection, cookies[i]));
        // A window can have several states at once, so the list is searched rather than compared
        // with one value.
        result[i] = std::find(states.begin(), states.end(), m_x11.atom(wmStateHidden)) != states.end();
    }
    return result;
}

// Returns how many requests drew no X error, which is not how many windows closed: a program may
// still ask its user first, or refuse.
int X11ProcessWindows::closeClientsOf(qint64 pid) {
    const std::vector<std::uint32_t> windows = clientsOf(pid);
    // When the connection is not open, clientsOf has given no windows and the loop below does not
    // run.
    xcb_connection_t* connection = m_x11.connection();
    int sent = 0;
    for (const std::uint32_t window : windows) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        // Tells the server that the data is made of 32-bit values, so that it can swap their bytes
        // for a client of the other byte order.
        message.format = 32;
        message.window = window;
        message.type = m_x11.atom(closeWindow);
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = kSourceUser;
        // The message names the client's window but is sent to the root with the substructure
        // masks, which is how it reaches the window manager. The check waits for the server's
        // answer, one round trip per window, and an error it returns belongs to the caller, hence
        // the free.
        xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_send_event_checked(connection, 0, m_x11.root(),
                                                                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                                                     XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                                                 reinterpret_cast<const char*>(&message)));
        if (error)
            std::free(error);
        else
            ++sent;
    }
    return sent;
}

} // namespace tessavane::desktop
