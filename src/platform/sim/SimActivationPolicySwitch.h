#pragma once

#include "platform/api/ActivationPolicySwitch.h"

#include <vector>

namespace tessavane::sim {

/// The simulated program's activation policy, regular at first; records every change asked of it.
class SimActivationPolicySwitch final : public platform::ActivationPolicySwitch {
public:
    platform::ActivationPolicy policy() const override { return m_policy; }
    void setPolicy(platform::ActivationPolicy policy) override {
        m_policy = policy;
        m_changes.push_back(policy);
    }

    /// Every policy set, in order.
    const std::vector<platform::ActivationPolicy>& changes() const { return m_changes; }

private:
    platform::ActivationPolicy m_policy = platform::ActivationPolicy::regular;
    std::vector<platform::ActivationPolicy> m_changes;
};

} // namespace tessavane::sim
