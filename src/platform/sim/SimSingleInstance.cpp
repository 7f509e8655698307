/*
 * Answers claims from a script and, once one has succeeded, turns simulated later starts into
 * reopen notifications.
 */
#include "SimSingleInstance.h"

namespace tessavane::sim {

platform::SingleInstance::Claim SimSingleInstance::claim() {
    ++m_claims;
    // A claim once held stays held, whatever later calls answer.
    m_holdsClaim = m_holdsClaim || m_answer == Claim::running;
    return m_answer;
}

platform::Subscription SimSingleInstance::onReopen(std::function<void()> observer) {
    return m_reopen.add(std::move(observer));
}

bool SimSingleInstance::startAnotherInstance() {
    if (!m_holdsClaim)
        return false;
    m_mainQueue.post([reopen = m_reopen] { reopen.notify(); });
    return true;
}

} // namespace tessavane::sim
