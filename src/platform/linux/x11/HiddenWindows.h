#pragma once

#include "platform/api/Subscription.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tessavane::desktop {

class X11Connection;

/// The client windows this program hid, each until it is shown again. Hiding an application iconifies its windows,
/// as minimising does, so only this record tells an application the user minimised (still in reach) from one this
/// program hid. It follows each recorded window on the connection it is given: a window mapped again (by anyone),
/// one whose state says it is shown again after it was seen hidden (`WM_STATE` Normal without
/// `_NET_WM_STATE_HIDDEN`: a window manager that keeps iconified windows mapped shows them without a map), or one
/// destroyed leaves the record when the connection hands that event to its listeners, this record among them. Main
/// thread only.
class HiddenWindows {
public:
    /// What one of an application's windows shows now.
    struct Client {
        unsigned long window = 0;
        /// The window manager keeps it minimised.
        bool minimised = false;
        /// A window the user works in (a normal window or a dialog), not a tool palette or other part of the
        /// application, which the window manager iconifies with its main window.
        bool workWindow = true;
    };

    /// The connection must outlive the record. While it is closed nothing is recorded: nothing is listed then either.
    explicit HiddenWindows(X11Connection& connection);
    ~HiddenWindows();
    HiddenWindows(const HiddenWindows&) = delete;
    HiddenWindows& operator=(const HiddenWindows&) = delete;

    /// The windows were hidden by this program: those that still exist are recorded, and their mapping, destruction
    /// and property changes are asked for on the connection (its other interests in them are kept). A window still
    /// shown is not taken as shown again until its state has said hidden: the window manager iconifies it later.
    void hid(const std::vector<unsigned long>& windows);
    /// This program showed the window again: it no longer counts as hidden.
    void shown(unsigned long window);
    /// Whether the window is in the record, as the events handed out so far leave it.
    bool contains(unsigned long window) const { return m_windows.contains(window); }
    bool empty() const { return m_windows.empty(); }

    /// For each application, given its windows: whether it counts as hidden. It does when it has a window this
    /// program hid, all its windows are minimised, and every window it works in is one this program hid and that was
    /// not shown since. A window the user minimised, or one opened after the hiding, keeps it in reach. A showing
    /// that has reached the connection but waits to be handed out counts already; the record is left as it is.
    std::vector<bool> keepHidden(const std::vector<std::vector<Client>>& applications) const;

private:
    struct Recorded {
        // Its state has said hidden since it was recorded.
        bool seenHidden = false;
        // The number of the connection's first request after the showings that came before the recording.
        unsigned long since = 0;
    };

    bool keepsHidden(const std::vector<Client>& clients, const std::unordered_set<unsigned long>& shownSince) const;
    /// Whether the window manager shows the window now, as its state says.
    bool isShownNow(unsigned long window) const;
    void stateChanged(unsigned long window);

    X11Connection& m_connection;
    unsigned long m_wmState = 0;
    unsigned long m_netWmState = 0;
    unsigned long m_stateHidden = 0;
    std::unordered_map<unsigned long, Recorded> m_windows;
    platform::Subscription m_listening;
};

} // namespace tessavane::desktop
