#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/ObserverList.h"
#include "platform/api/SingleInstance.h"

namespace tessavane::sim {

/// A single-instance claim that answers as the test says; later starts are simulated by `startAnotherInstance`.
class SimSingleInstance final : public platform::SingleInstance {
public:
    explicit SimSingleInstance(platform::MainQueue& mainQueue) : m_mainQueue(mainQueue) {}

    /// Answers the scripted claim (`running` unless set otherwise) and records the call.
    Claim claim() override;
    platform::Subscription onReopen(std::function<void()> observer) override;

    /// What the next claims answer.
    void setClaimAnswer(Claim answer) { m_answer = answer; }
    int claimCount() const { return m_claims; }

    /// A later start of the program. It reaches this copy only when this copy claimed the program and holds it
    /// (returns true); the reopen observers then run on the main queue's next turn.
    bool startAnotherInstance();

private:
    platform::MainQueue& m_mainQueue;
    platform::ObserverList<> m_reopen;
    Claim m_answer = Claim::running;
    int m_claims = 0;
    bool m_holdsClaim = false;
};

} // namespace tessavane::sim
