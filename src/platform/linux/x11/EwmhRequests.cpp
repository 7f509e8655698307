/*
 * Reads window manager hints from root and client window properties, and sends requests back, all
 * on one shared X connection. Failures show only as a growing error count on that connection, so
 * the object keeps a baseline, `m_errorsBefore`, which `sync` compares with the current count.
 * Several reads of windows that may have vanished raise the baseline by the errors they caused,
 * which keeps them out of the next `sync` result. The list of supported hints is read once and
 * kept, while the other hints are read afresh at each call.
 */
#include "EwmhRequests.h"

#include "X11Connection.h"
#include "X11WindowProperty.h"
#include "X11WindowRequests.h"

#include <algorithm>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {

EwmhRequests::EwmhRequests(X11Connection& connection) : m_connection(connection) {
    // The connection is shared, so errors counted before this object existed must not make its
    // first `sync` fail.
    m_errorsBefore = m_connection.errorCount();
}

unsigned long EwmhRequests::atom(const char* name) {
    return XInternAtom(m_connection.display(), name, False);
}

bool EwmhRequests::hasWindowManager() {
    const unsigned long check = atom("_NET_SUPPORTING_WM_CHECK");
    const auto named = X11WindowProperty::read(m_connection.display(), m_connection.rootWindow(), check, 1, XA_WINDOW);
    if (!named || named->numbers.empty() || named->numbers.front() == None)
        return false;
    // The window may be gone; reading it then fails and counts an error, which is not this request's.
    const unsigned long errors = m_connection.errorCount();
    const auto self = X11WindowProperty::read(m_connection.display(), named->numbers.front(), check, 1, XA_WINDOW);
    // Only the growth during the read is added, so a failure already counted still shows. With a
    // baseline of 5 and a count going from 6 to 7, the baseline becomes 6 and `sync` still sees a
    // difference.
    m_errorsBefore += m_connection.errorCount() - errors;
    // The number of a window that is gone can be given to another one, so being readable is not
    // enough: the window must carry the hint and name itself.
    return self && !self->numbers.empty() && self->numbers.front() == named->numbers.front();
}

bool EwmhRequests::supports(const char* hint) {
    // An empty or failed reading is kept too, so later calls give answers from the same list for
    // as long as this object lives.
    if (!m_supported) {
        const auto supported = X11WindowProperty::read(m_connection.display(), m_connection.rootWindow(),
                                                       atom("_NET_SUPPORTED"), 4096, XA_ATOM);
        m_supported = supported ? supported->numbers : std::vector<unsigned long>{};
    }
    return std::find(m_supported->begin(), m_supported->end(), atom(hint)) != m_supported->end();
}

std::optional<unsigned long> EwmhRequests::activeWindow() {
    const auto active = X11WindowProperty::read(m_connection.display(), m_connection.rootWindow(),
                                                atom("_NET_ACTIVE_WINDOW"), 1, XA_WINDOW);
    if (!active || active->numbers.empty() || active->numbers.front() == None)
        return std::nullopt;
    return active->numbers.front();
}

std::vector<unsigned long> EwmhRequests::clients() {
    const auto clients = X11WindowProperty::read(m_connection.display(), m_connection.rootWindow(),
                                                 atom("_NET_CLIENT_LIST"), 65536, XA_WINDOW);
    // A failed read and a desktop without managed windows both give an empty list.
    return clients ? clients->numbers : std::vector<unsigned long>{};
}

std::optional<long> EwmhRequests::processOf(unsigned long window) {
    const unsigned long errors = m_connection.errorCount();
    // Another machine's client names a process of that machine, not one here.
    const qint64 local = X11ClientWindows::pidOf(m_connection.display(), window);
    // A client that has just gone is no one's: its error is not a failed request.
    m_errorsBefore += m_connection.errorCount() - errors;
    if (local == 0)
        return std::nullopt;
    return static_cast<long>(local);
}

std::vector<unsigned long> EwmhRequests::typesOf(unsigned long window) {
    const unsigned long errors = m_connection.errorCount();
    const auto types =
        X11WindowProperty::read(m_connection.display(), window, atom("_NET_WM_WINDOW_TYPE"), 32, XA_ATOM);
    m_errorsBefore += m_connection.errorCount() - errors;
    return types ? types->numbers : std::vector<unsigned long>{};
}

X11ClientWindows::Kind EwmhRequests::kindOf(unsigned long window) {
    const unsigned long errors = m_connection.errorCount();
    const auto kind = X11ClientWindows::kindOf(m_connection.display(), window);
    m_errorsBefore += m_connection.errorCount() - errors;
    return kind;
}

std::optional<long> EwmhRequests::rootCardinal(const char* name) {
    const auto value =
        X11WindowProperty::read(m_connection.display(), m_connection.rootWindow(), atom(name), 1, XA_CARDINAL);
    if (!value || value->numbers.empty())
        return std::nullopt;
    // Cardinals are 32 bits on the wire; Xlib hands them out as longs.
    return static_cast<long>(value->numbers.front() & 0xFFFFFFFFUL);
}

std::optional<QRect> EwmhRequests::workArea(long desktop) {
    if (desktop < 0)
        return std::nullopt;
    // The property holds four numbers for each desktop, one desktop after another, so reading up
    // to the end of the wanted one is enough. Desktop 2 asks for 12 numbers and uses those at 8 to
    // 11.
    const auto areas = X11WindowProperty::read(m_connection.display(), m_connection.rootWindow(), atom("_NET_WORKAREA"),
                                               4 * (desktop + 1), XA_CARDINAL);
    const auto first = static_cast<std::size_t>(4 * desktop);
    // A list too short for this desktop gives no area, rather than that of another desktop.
    if (!areas || areas->numbers.size() < first + 4)
        return std::nullopt;
    const auto item = [&](std::size_t index) { return static_cast<int>(static_cast<long>(areas->numbers[index])); };
    const QRect area(item(first), item(first + 1), item(first + 2), item(first + 3));
    if (area.isEmpty())
        return std::nullopt;
    return area;
}

std::optional<EwmhRequests::Sizes> EwmhRequests::sizes(unsigned long window) {
    Display* display = m_connection.display();
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        return std::nullopt;
    // The extents come in the order left, right, top, bottom.
    const auto extents = X11WindowProperty::read(display, window, atom("_NET_FRAME_EXTENTS"), 4, XA_CARDINAL);
    if (!extents || extents->numbers.size() < 4)
        return std::nullopt;
    const auto& edge = extents->numbers;
    // X gives a window's size without its border, which therefore counts twice in each direction.
    // An 800 by 600 client with no border and extents 4, 4, 24, 4 has a frame of 808 by 628.
    return Sizes{QSize(static_cast<int>(width), static_cast<int>(height)),
                 QSize(static_cast<int>(width + 2 * border + edge[0] + edge[1]),
                       static_cast<int>(height + 2 * border + edge[2] + edge[3]))};
}

void EwmhRequests::send(unsigned long window, const char* messageType, const std::array<long, 5>& data) {
    const unsigned long root = m_connection.rootWindow();
    // The message always goes by way of the root window; `None` only makes the root its subject as
    // well.
    X11WindowRequests::send(m_connection.display(), root, window == None ? root : window, messageType, data);
}

void EwmhRequests::iconify(unsigned long window) {
    X11WindowRequests::iconify(m_connection.display(), window);
}

bool EwmhRequests::sync() {
    // Errors arrive asynchronously, so the count is complete only after this round trip. `False`
    // keeps the events waiting in the queue for their listeners.
    XSync(m_connection.display(), False);
    const bool failed = m_connection.errorCount() != m_errorsBefore;
    // Moving the baseline up makes each failure count in one `sync` only.
    m_errorsBefore = m_connection.errorCount();
    return !failed;
}

} // namespace tessavane::desktop
