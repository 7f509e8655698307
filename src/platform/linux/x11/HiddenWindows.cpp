#include "HiddenWindows.h"

#include "X11Connection.h"
#include "X11WindowProperty.h"

#include <algorithm>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

// More states than any window has at once.
constexpr long kHiddenWindowsStateItems = 64;

// The window a followed window's event says was mapped again (shown, by anyone) or destroyed; none for other events.
unsigned long shownOrGone(const XEvent& event) {
    if (event.type == MapNotify)
        return event.xmap.window;
    if (event.type == DestroyNotify)
        return event.xdestroywindow.window;
    return None;
}

// Whether the server sent the event before it read the request numbered `since`: a showing it tells of came before
// the hiding that request belongs to. Xlib numbers a connection's requests in order and gives each event the number of
// the last request the server had read.
bool isBeforeRecording(const XEvent& event, unsigned long since) {
    return event.xany.serial < since;
}

} // namespace

HiddenWindows::HiddenWindows(X11Connection& connection) : m_connection(connection) {
    if (m_connection.isOpen()) {
        Display* display = m_connection.display();
        m_wmState = XInternAtom(display, "WM_STATE", False);
        m_netWmState = XInternAtom(display, "_NET_WM_STATE", False);
        m_stateHidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    }
    m_listening = m_connection.addEventListener([this](XEvent& event) {
        if (const unsigned long window = shownOrGone(event); window != None) {
            if (const auto recorded = m_windows.find(window);
                recorded != m_windows.end() && !isBeforeRecording(event, recorded->second.since))
                m_windows.erase(recorded);
        } else if (event.type == PropertyNotify &&
                   (event.xproperty.atom == m_wmState || event.xproperty.atom == m_netWmState))
            stateChanged(event.xproperty.window);
    });
}

HiddenWindows::~HiddenWindows() = default;

void HiddenWindows::hid(const std::vector<unsigned long>& windows) {
    if (windows.empty() || !m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    // Selecting replaces this connection's mask on the window, so its other interests are kept. A window already gone
    // is not recorded: nothing would ever say that it went. The state is read after the selection, so that no change
    // falls between the two. The events the server sent before it read these requests tell of earlier showings.
    for (const unsigned long window : windows) {
        const unsigned long since = NextRequest(display);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0)
            continue;
        XSelectInput(display, window, attributes.your_event_mask | StructureNotifyMask | PropertyChangeMask);
        m_windows.insert_or_assign(window, Recorded{!isShownNow(window), since});
    }
    XFlush(display);
}

void HiddenWindows::shown(unsigned long window) {
    m_windows.erase(window);
}

bool HiddenWindows::isShownNow(unsigned long window) const {
    Display* display = m_connection.display();
    const auto state = X11WindowProperty::read(display, window, m_wmState, 2, m_wmState);
    if (!state || state->format != 32 || state->numbers.empty() || state->numbers.front() != NormalState)
        return false;
    const auto states = X11WindowProperty::read(display, window, m_netWmState, kHiddenWindowsStateItems, XA_ATOM);
    return !states || std::find(states->numbers.begin(), states->numbers.end(), m_stateHidden) == states->numbers.end();
}

// Read when the change is handed out, which is soon after it was made: a window shown and minimised again within
// that moment stays recorded. One still shown and never seen hidden is one whose iconifying has not come yet.
void HiddenWindows::stateChanged(unsigned long window) {
    const auto recorded = m_windows.find(window);
    if (recorded == m_windows.end())
        return;
    if (!isShownNow(window))
        recorded->second.seenHidden = true;
    else if (recorded->second.seenHidden)
        m_windows.erase(recorded);
}

std::vector<bool> HiddenWindows::keepHidden(const std::vector<std::vector<Client>>& applications) const {
    std::unordered_set<unsigned long> shownSince;
    if (!m_windows.empty())
        m_connection.peekPending([this, &shownSince](const XEvent& event) {
            const unsigned long window = shownOrGone(event);
            if (const auto recorded = m_windows.find(window);
                recorded != m_windows.end() && !isBeforeRecording(event, recorded->second.since))
                shownSince.insert(window);
        });
    std::vector<bool> hidden;
    hidden.reserve(applications.size());
    for (const std::vector<Client>& clients : applications)
        hidden.push_back(keepsHidden(clients, shownSince));
    return hidden;
}

bool HiddenWindows::keepsHidden(const std::vector<Client>& clients,
                                const std::unordered_set<unsigned long>& shownSince) const {
    bool anyHidden = false;
    for (const Client& client : clients) {
        const bool hidden = m_windows.contains(client.window) && !shownSince.contains(client.window);
        if (!client.minimised || (client.workWindow && !hidden))
            return false;
        anyHidden = anyHidden || hidden;
    }
    return anyHidden;
}

} // namespace tessavane::desktop
