#include "SimLaunchAtLogin.h"

namespace tessavane::sim {

platform::Result<void> SimLaunchAtLogin::change(bool enabled) {
    if (m_failure)
        return platform::Result<void>::failure(*m_failure);
    m_enabled = enabled;
    m_changes.push_back(enabled);
    return {};
}

} // namespace tessavane::sim
