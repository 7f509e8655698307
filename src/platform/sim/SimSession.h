#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/Session.h"

#include <map>

namespace tessavane::sim {

/// The simulated machine and user session: the test posts their changes.
class SimSession final : public platform::Session {
public:
    platform::Subscription onSessionEvent(platform::SessionEvent event, std::function<void()> observer) override;

    /// The machine or the session changes state; observers of that event are told.
    void post(platform::SessionEvent event);

private:
    std::map<platform::SessionEvent, platform::ObserverList<>> m_sessionObservers;
};

} // namespace tessavane::sim
