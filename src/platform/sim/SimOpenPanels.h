#pragma once

#include "platform/api/OpenPanels.h"

#include <QStringList>

#include <deque>

namespace tessavane::sim {

/// Open panels that wait for the test's answer.
class SimOpenPanels final : public platform::OpenPanels {
public:
    void chooseFolder(const QString& prompt, std::function<void(const std::optional<QString>&)> completion) override;

    /// The prompts of the panels shown so far.
    const QStringList& prompts() const { return m_prompts; }
    int openCount() const { return static_cast<int>(m_open.size()); }
    /// Answers the oldest open panel: a folder, or nothing for Cancel.
    void answer(const std::optional<QString>& folder);

private:
    QStringList m_prompts;
    std::deque<std::function<void(const std::optional<QString>&)>> m_open;
};

} // namespace tessavane::sim
