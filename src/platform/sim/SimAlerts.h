#pragma once

#include "platform/api/Alerts.h"

#include <deque>
#include <utility>
#include <vector>

namespace tessavane::sim {

/// Alerts that wait for the test's answer.
class SimAlerts final : public platform::Alerts {
public:
    void show(const platform::Alert& alert, std::function<void(std::optional<int>)> answered) override;

    /// Every alert shown so far, in order.
    const std::vector<platform::Alert>& shown() const { return m_shown; }
    /// The alerts still waiting for an answer, oldest first.
    int openCount() const { return static_cast<int>(m_open.size()); }
    /// Answers the oldest open alert with the button of that title. Returns false when no alert is open or it has no
    /// such button.
    bool choose(const QString& buttonTitle);
    /// Answers the oldest open alert with a button index, or nothing.
    void answer(std::optional<int> button);

private:
    std::vector<platform::Alert> m_shown;
    std::deque<std::pair<platform::Alert, std::function<void(std::optional<int>)>>> m_open;
};

} // namespace tessavane::sim
