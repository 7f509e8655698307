/*
 * Applies a login registration change, or returns the scripted failure before any state or record
 * is altered.
 */
#include "SimLaunchAtLogin.h"

namespace tessavane::sim {

platform::Result<void> SimLaunchAtLogin::change(bool enabled) {
    if (m_failure)
        return platform::Result<void>::failure(*m_failure);
    m_enabled = enabled;
    // Turning it off keeps the registered path, so setEnabledFromOutside(true) can bring another
    // copy back.
    if (enabled)
        m_registered = m_program;
    m_changes.push_back(enabled);
    return {};
}

std::optional<QString> SimLaunchAtLogin::otherCopy() const {
    if (!m_enabled || m_registered == m_program)
        return std::nullopt;
    return m_registered;
}

} // namespace tessavane::sim
