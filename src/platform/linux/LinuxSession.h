#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/Session.h"

#include <map>
#include <memory>

namespace tessavane::desktop {

class LogindSessionWatcher;
class X11Connection;
class X11ScreenSaverWatcher;

/// The machine's and the session's changes from logind, the screens' sleep and wake from the X server's screen saver.
/// Create it on the main thread, after the application object.
class LinuxSession final : public platform::Session {
public:
    /// Watches the screen saver on the connection, which must outlive the session.
    explicit LinuxSession(X11Connection& x11);
    ~LinuxSession() override;
    LinuxSession(const LinuxSession&) = delete;
    LinuxSession& operator=(const LinuxSession&) = delete;

    /// Sleep, wake and session switches come from logind, the screens' sleep and wake from the X server's screen
    /// saver coming on and going off; without a system bus, or an X display with the screen-saver extension, the
    /// events that would come from there never do.
    platform::Subscription onSessionEvent(platform::SessionEvent event, std::function<void()> observer) override;

private:
    void sessionEvent(platform::SessionEvent event);

    std::map<platform::SessionEvent, platform::ObserverList<>> m_sessionObservers;
    // The watchers come after the observers they call, so that they go first.
    std::unique_ptr<LogindSessionWatcher> m_logind;
    std::unique_ptr<X11ScreenSaverWatcher> m_screenSaver;
};

} // namespace tessavane::desktop
