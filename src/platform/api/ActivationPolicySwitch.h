#pragma once

#include "ActivationPolicy.h"

namespace tessavane::platform {

/// The program's activation policy. Main thread only.
class ActivationPolicySwitch {
public:
    virtual ~ActivationPolicySwitch() = default;

    /// The policy in force; regular until it is first set.
    virtual ActivationPolicy policy() const = 0;

    /// Puts the policy in force.
    virtual void setPolicy(ActivationPolicy policy) = 0;
};

} // namespace tessavane::platform
