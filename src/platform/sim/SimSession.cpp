/*
 * Keeps a separate observer list for each session event, so posting one event leaves the others'
 * observers alone.
 */
#include "SimSession.h"

namespace tessavane::sim {

platform::Subscription SimSession::onSessionEvent(platform::SessionEvent event, std::function<void()> observer) {
    return m_sessionObservers[event].add(std::move(observer));
}

void SimSession::post(platform::SessionEvent event) {
    m_sessionObservers[event].notify();
}

} // namespace tessavane::sim
