/*
 * Answers which virtual desktops exist and which windows lie on them, from the properties an X11
 * window manager keeps on the root window and on each window. Queries that return data first check
 * that the session is readable and give nullopt otherwise, so "cannot tell" stays distinct from an
 * empty answer. Both window lookups go through one batched read of the windows' desktops. X
 * numbers desktops from 0, while the ids handed out are that index plus one.
 */
#include "LinuxDesktops.h"

#include "LinuxSessionEnvironment.h"
#include "platform/linux/x11/XcbReplies.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace tessavane::desktop {
namespace {

// The connection gets its atoms from this list and is later asked for them by `Atom` value, so the
// order here must stay in step with that enumeration.
constexpr std::array<const char*, 4> kDesktopAtomNames = {
    "_NET_NUMBER_OF_DESKTOPS",
    "_NET_CURRENT_DESKTOP",
    "_NET_CLIENT_LIST_STACKING",
    "_NET_WM_DESKTOP",
};

// `_NET_WM_DESKTOP` of a window shown on every desktop.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// A window without `_NET_WM_DESKTOP` (or one that has gone) lies on no desktop the program can name.
constexpr std::uint32_t kNoDesktop = 0xFFFFFFFE;

} // namespace

LinuxDesktops::LinuxDesktops(const char* displayName)
    : m_x11(displayName, {kDesktopAtomNames.begin(), kDesktopAtomNames.end()})
    , m_waylandSession(LinuxSessionEnvironment::isWaylandSession()) {}

// A Wayland session counts as unreadable even when an X connection could be opened.
bool LinuxDesktops::isReadable() const {
    return !m_waylandSession && m_x11.isOpen();
}

bool LinuxDesktops::canListWindowsOnDesktops() const {
    return isReadable();
}

bool LinuxDesktops::canListDesktopsOfWindows() const {
    return isReadable();
}

// Asks for a single 32-bit value; the fallback covers a property that is absent or yields no
// number.
std::uint32_t LinuxDesktops::rootNumber(Atom name, std::uint32_t fallback) {
    const auto values = XcbReplies::numbers(
        XcbReplies::property(m_x11.connection(), xcb_get_property(m_x11.connection(), 0, m_x11.root(), m_x11.atom(name),
                                                                  XCB_ATOM_CARDINAL, 0, 1)));
    return values.empty() ? fallback : values.front();
}

// Gives one entry per window in the order passed in, with kNoDesktop for a window that has no
// answer. Callers match results to windows by position, so no entry may be dropped.
std::vector<std::uint32_t> LinuxDesktops::desktopsOf(const std::vector<std::uint32_t>& windows) {
    // Every request goes out before the first reply is read: one round trip for all the windows.
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const std::uint32_t window : windows)
        cookies.push_back(
            xcb_get_property(m_x11.connection(), 0, window, m_x11.atom(wmDesktop), XCB_ATOM_CARDINAL, 0, 1));
    std::vector<std::uint32_t> desktops;
    desktops.reserve(windows.size());
    for (const xcb_get_property_cookie_t cookie : cookies) {
        const auto values = XcbReplies::numbers(XcbReplies::property(m_x11.connection(), cookie));
        desktops.push_back(values.empty() ? kNoDesktop : values.front());
    }
    return desktops;
}

std::optional<std::vector<platform::DisplayDesktops>> LinuxDesktops::displayDesktops() {
    if (!isReadable())
        return std::nullopt;
    // A missing count reads as 0 and gives an empty list of spaces. A missing current desktop
    // reads as kNoDesktop, which fails the range check below, so no current space is set.
    const std::uint32_t count = rootNumber(numberOfDesktops, 0);
    const std::uint32_t current = rootNumber(currentDesktop, kNoDesktop);
    platform::DisplayDesktops display;
    const auto space = [](std::uint32_t index) {
        return platform::DesktopSpace{quint64{index} + 1, quint64{index} + 1, std::nullopt};
    };
    for (std::uint32_t index = 0; index < count; ++index)
        display.spaces.push_back(space(index));
    if (current < count)
        display.currentSpace = space(current);
    return std::vector<platform::DisplayDesktops>{display};
}

std::optional<std::vector<qint64>> LinuxDesktops::windowsOnDesktops(const std::vector<quint64>& desktopIds) {
    if (!isReadable())
        return std::nullopt;
    // The length is in 32-bit units, so a quarter of the maximum asks for the whole list while its
    // size in bytes still fits 32 bits.
    std::vector<std::uint32_t> windows = XcbReplies::numbers(XcbReplies::property(
        m_x11.connection(), xcb_get_property(m_x11.connection(), 0, m_x11.root(), m_x11.atom(clientListStacking),
                                             XCB_ATOM_WINDOW, 0, UINT32_MAX / 4)));
    // The stacking list runs bottom to top.
    std::reverse(windows.begin(), windows.end());
    const std::vector<std::uint32_t> desktops = desktopsOf(windows);
    std::vector<qint64> found;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Widened before adding, so kAllDesktops plus one does not wrap to 0.
        const bool onOne =
            std::find(desktopIds.begin(), desktopIds.end(), quint64{desktops[i]} + 1) != desktopIds.end();
        if (desktops[i] != kNoDesktop && (onOne || (desktops[i] == kAllDesktops && !desktopIds.empty())))
            found.push_back(windows[i]);
    }
    return found;
}

std::optional<std::vector<quint64>> LinuxDesktops::desktopsOfWindows(const std::vector<qint64>& windowNumbers) {
    if (!isReadable())
        return std::nullopt;
    // One set in gives exactly one answer out, so front() exists even when no window numbers were
    // passed.
    return std::move(desktopsOfWindowSets({windowNumbers}).front());
}

std::vector<std::optional<std::vector<quint64>>>
LinuxDesktops::desktopsOfWindowSets(const std::vector<std::vector<qint64>>& windowSets) {
    std::vector<std::optional<std::vector<quint64>>> answers(windowSets.size());
    if (!isReadable())
        return answers;
    // Every set's windows are read together: one round trip for all of them.
    std::vector<std::uint32_t> windows;
    // Marks where each set stops in the flat list: sets {5, 0} and {7} give windows 5, 7 and ends
    // 1, 2, as the 0 is skipped.
    std::vector<std::size_t> ends;
    for (const std::vector<qint64>& set : windowSets) {
        for (const qint64 number : set)
            if (number > 0 && number <= UINT32_MAX)
                windows.push_back(static_cast<std::uint32_t>(number));
        ends.push_back(windows.size());
    }
    const std::vector<std::uint32_t> desktops = desktopsOf(windows);
    // Read once, and only when a window shows on every desktop.
    std::optional<std::uint32_t> count;
    std::size_t begin = 0;
    for (std::size_t set = 0; set < windowSets.size(); ++set) {
        const auto first = desktops.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = desktops.begin() + static_cast<std::ptrdiff_t>(ends[set]);
        begin = ends[set];
        std::vector<quint64> ids;
        if (std::find(first, last, kAllDesktops) != last) {
            if (!count)
                count = rootNumber(numberOfDesktops, 0);
            for (std::uint32_t index = 0; index < *count; ++index)
                ids.push_back(quint64{index} + 1);
        }
        for (auto desktop = first; desktop != last; ++desktop)
            if (*desktop != kNoDesktop && *desktop != kAllDesktops)
                ids.push_back(quint64{*desktop} + 1);
        // Windows of a set can share a desktop: with three desktops, one window on all and one on
        // index 2 give 1, 2, 3, 3, reduced to 1, 2, 3.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        answers[set] = std::move(ids);
    }
    return answers;
}

} // namespace tessavane::desktop
