#pragma once

#include "platform/api/ActivationPolicySwitch.h"

namespace tessavane::desktop {

/// The activation policy on a Linux desktop, which has no Dock: the value is kept for whoever asks, and nothing
/// visible changes (a taskbar lists the main window while it is shown, whatever the policy).
class LinuxActivationPolicySwitch final : public platform::ActivationPolicySwitch {
public:
    platform::ActivationPolicy policy() const override { return m_policy; }
    void setPolicy(platform::ActivationPolicy policy) override { m_policy = policy; }

private:
    platform::ActivationPolicy m_policy = platform::ActivationPolicy::regular;
};

} // namespace tessavane::desktop
