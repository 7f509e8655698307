#pragma once

#include "platform/api/Subscription.h"

#include <functional>
#include <optional>

namespace tessavane::desktop {

class X11Connection;

/// Follows the X server's screen saver (the MIT-SCREEN-SAVER extension's notifications on the root window): the
/// saver coming on is the displays going to sleep, going off is their waking. The X.Org server turns the saver on
/// when it blanks the displays and also when it powers them down through DPMS. Without the extension nothing is ever
/// reported. Main thread only.
class X11ScreenSaverWatcher {
public:
    /// Called with true when the displays went to sleep, false when they woke.
    using Observer = std::function<void(bool asleep)>;

    /// The connection must outlive the watcher.
    X11ScreenSaverWatcher(X11Connection& connection, Observer onChange);
    ~X11ScreenSaverWatcher();
    X11ScreenSaverWatcher(const X11ScreenSaverWatcher&) = delete;
    X11ScreenSaverWatcher& operator=(const X11ScreenSaverWatcher&) = delete;

    /// Whether the server has the extension, so that display sleep can be reported at all.
    bool isAvailable() const { return m_eventBase >= 0; }

private:
    void stateChanged(bool on);

    X11Connection& m_connection;
    Observer m_onChange;
    int m_eventBase = -1;
    std::optional<bool> m_asleep;
    platform::Subscription m_listening;
};

} // namespace tessavane::desktop
