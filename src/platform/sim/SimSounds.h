#pragma once

#include "platform/api/Sounds.h"

#include <QStringList>

namespace tessavane::sim {

/// The system sounds, by name; a test reads which were played.
class SimSounds final : public platform::Sounds {
public:
    bool play(const QString& name) override;
    /// Every sound that started playing, in order.
    const QStringList& played() const { return m_played; }

private:
    QStringList m_played;
};

} // namespace tessavane::sim
