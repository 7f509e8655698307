#pragma once

#include "platform/api/LaunchAtLogin.h"

#include <optional>
#include <vector>

namespace tessavane::sim {

/// The login registration of the simulated desktop: off at first. Records every change asked of it; a test may
/// change it from outside or make the requests fail. Turning it on registers the running copy, `program()`.
class SimLaunchAtLogin final : public platform::LaunchAtLogin {
public:
    bool isEnabled() const override { return m_enabled; }
    platform::Result<void> enable() override { return change(true); }
    platform::Result<void> disable() override { return change(false); }
    /// The registered program while it is on and differs from the running copy.
    std::optional<QString> otherCopy() const override;
    QString program() const override { return m_program; }

    /// The program the registration starts, as another copy of the program would have registered itself; not
    /// recorded.
    void setRegisteredProgramFromOutside(QString program) { m_registered = std::move(program); }
    const QString& registeredProgram() const { return m_registered; }

    /// The state each successful request asked for, in order.
    const std::vector<bool>& changes() const { return m_changes; }
    /// Changes the registration as the desktop's own settings would; not recorded.
    void setEnabledFromOutside(bool enabled) { m_enabled = enabled; }
    /// Makes every later request fail with this description (none: they succeed again).
    void failRequests(std::optional<QString> description) { m_failure = std::move(description); }

private:
    platform::Result<void> change(bool enabled);

    bool m_enabled = false;
    QString m_program = QStringLiteral("/usr/bin/tessavane");
    QString m_registered = m_program;
    std::vector<bool> m_changes;
    std::optional<QString> m_failure;
};

} // namespace tessavane::sim
