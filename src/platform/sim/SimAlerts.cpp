/*
 * Holds each alert with its callback in a queue, and answers them oldest first when the test says
 * so.
 */
#include "SimAlerts.h"

namespace tessavane::sim {

void SimAlerts::show(const platform::Alert& alert, std::function<void(std::optional<int>)> answered) {
    m_shown.push_back(alert);
    m_open.emplace_back(alert, std::move(answered));
}

bool SimAlerts::choose(const QString& buttonTitle) {
    if (m_open.empty())
        return false;
    const qsizetype index = m_open.front().first.buttons.indexOf(buttonTitle);
    if (index < 0)
        return false;
    answer(static_cast<int>(index));
    return true;
}

void SimAlerts::answer(std::optional<int> button) {
    if (m_open.empty())
        return;
    // Taken out of the queue before it runs, so the callback can show or answer another alert
    // without meeting this one again.
    auto answered = std::move(m_open.front().second);
    m_open.pop_front();
    if (answered)
        answered(button);
}

} // namespace tessavane::sim
