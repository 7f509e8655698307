#pragma once

#include "platform/api/OpenPanels.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace tessavane::sim {

/// Open panels that wait for the test's answer.
class SimOpenPanels final : public platform::OpenPanels {
public:
    void chooseFolder(const QString& prompt, std::function<void(const std::optional<QString>&)> completion) override;
    void choose(const platform::OpenPanelRequest& request,
                std::function<void(const std::optional<QString>&)> completion) override;

    /// The prompts of the folder panels shown so far.
    const QStringList& prompts() const { return m_prompts; }
    /// The set-ups of the panels shown with `choose` so far, in order.
    const std::vector<platform::OpenPanelRequest>& requests() const { return m_requests; }
    int openCount() const { return static_cast<int>(m_open.size()); }
    /// Answers the oldest open panel: a path, or nothing for Cancel.
    void answer(const std::optional<QString>& folder);

private:
    QStringList m_prompts;
    std::vector<platform::OpenPanelRequest> m_requests;
    std::deque<std::function<void(const std::optional<QString>&)>> m_open;
};

} // namespace tessavane::sim
