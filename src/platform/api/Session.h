#pragma once

#include "Subscription.h"

#include <functional>

namespace tessavane::platform {

/// Changes of the machine's and the user session's state.
enum class SessionEvent {
    willSleep,
    didWake,
    screensDidSleep,
    screensDidWake,
    sessionDidResignActive,
    sessionDidBecomeActive
};

/// The machine's sleep and wake, the screens' sleep and wake, and the user session's switches.
class Session {
public:
    virtual ~Session() = default;

    /// Calls the observer on the main thread each time the event happens.
    virtual Subscription onSessionEvent(SessionEvent event, std::function<void()> observer) = 0;
};

} // namespace tessavane::platform
