/*
 * Gathers the events of two watchers into one observer list per event, through `sessionEvent`. A
 * subscription only joins a list; the watchers run from construction, whether or not anyone
 * observes.
 */
#include "LinuxSession.h"

#include "platform/linux/dbus/LogindSessionWatcher.h"
#include "platform/linux/x11/X11ScreenSaverWatcher.h"

namespace tessavane::desktop {

// The logind watcher is built before the lists are filled in; an event arriving in between would
// find no list and be dropped.
LinuxSession::LinuxSession(X11Connection& x11)
    : m_logind(std::make_unique<LogindSessionWatcher>([this](platform::SessionEvent event) { sessionEvent(event); })) {
    // Every event has its list from the start, so that the map never changes while events are delivered.
    for (auto event : {platform::SessionEvent::willSleep, platform::SessionEvent::didWake,
                       platform::SessionEvent::screensDidSleep, platform::SessionEvent::screensDidWake,
                       platform::SessionEvent::sessionDidResignActive, platform::SessionEvent::sessionDidBecomeActive})
        m_sessionObservers[event];
    m_screenSaver = std::make_unique<X11ScreenSaverWatcher>(x11, [this](bool asleep) {
        sessionEvent(asleep ? platform::SessionEvent::screensDidSleep : platform::SessionEvent::screensDidWake);
    });
}

LinuxSession::~LinuxSession() = default;

// Looks the event up with `find`, as `operator[]` would insert a missing one.
void LinuxSession::sessionEvent(platform::SessionEvent event) {
    if (const auto found = m_sessionObservers.find(event); found != m_sessionObservers.end())
        found->second.notify();
}

// An event without a list gets an empty subscription, and its observer is never called.
platform::Subscription LinuxSession::onSessionEvent(platform::SessionEvent event, std::function<void()> observer) {
    const auto found = m_sessionObservers.find(event);
    return found == m_sessionObservers.end() ? platform::Subscription() : found->second.add(std::move(observer));
}

} // namespace tessavane::desktop
