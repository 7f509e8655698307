/*
 * Queues the completions of both kinds of panel in one line, in the order they were opened, and
 * `answer` calls them from the front.
 */
#include "SimOpenPanels.h"

namespace tessavane::sim {

void SimOpenPanels::chooseFolder(const QString& prompt, std::function<void(const std::optional<QString>&)> completion) {
    m_prompts.append(prompt);
    m_open.push_back(std::move(completion));
}

void SimOpenPanels::choose(const platform::OpenPanelRequest& request,
                           std::function<void(const std::optional<QString>&)> completion) {
    m_requests.push_back(request);
    m_open.push_back(std::move(completion));
}

void SimOpenPanels::answer(const std::optional<QString>& folder) {
    if (m_open.empty())
        return;
    // Removed before the call, so a completion that opens another panel or answers the next one
    // finds the queue already up to date.
    auto completion = std::move(m_open.front());
    m_open.pop_front();
    completion(folder);
}

} // namespace tessavane::sim
