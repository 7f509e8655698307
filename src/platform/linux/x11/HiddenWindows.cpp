#include "HiddenWindows.h"

#include "X11Connection.h"

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>

namespace tessavane::desktop {
namespace {

// The window a followed window's event says was mapped again (shown, by anyone) or destroyed; none for other events.
unsigned long shownOrGone(const XEvent& event) {
    if (event.type == MapNotify)
        return event.xmap.window;
    if (event.type == DestroyNotify)
        return event.xdestroywindow.window;
    return None;
}

} // namespace

HiddenWindows::HiddenWindows(X11Connection& connection) : m_connection(connection) {
    m_listening = m_connection.addEventListener([this](XEvent& event) {
        if (const unsigned long window = shownOrGone(event); window != None)
            m_windows.erase(window);
    });
}

HiddenWindows::~HiddenWindows() = default;

void HiddenWindows::hid(const std::vector<unsigned long>& windows) {
    if (windows.empty() || !m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    // Selecting replaces this connection's mask on the window, so its other interests are kept. A window already gone
    // is not recorded: nothing would ever say that it went.
    for (const unsigned long window : windows) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0)
            continue;
        XSelectInput(display, window, attributes.your_event_mask | StructureNotifyMask);
        m_windows.insert(window);
    }
    XFlush(display);
}

void HiddenWindows::shown(unsigned long window) {
    m_windows.erase(window);
}

std::vector<bool> HiddenWindows::keepHidden(const std::vector<std::vector<Client>>& applications) const {
    std::unordered_set<unsigned long> shownSince;
    if (!m_windows.empty())
        m_connection.peekPending([this, &shownSince](const XEvent& event) {
            if (const unsigned long window = shownOrGone(event); window != None && m_windows.contains(window))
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
