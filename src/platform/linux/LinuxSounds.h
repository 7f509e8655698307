#pragma once

#include "platform/api/Sounds.h"

#include <QStringList>

#include <map>
#include <memory>

class QSoundEffect;
class QTemporaryDir;

namespace tessavane::desktop {

/// The system sounds on the Linux desktop: short WAV files of the program's own, compiled in, played with Qt
/// Multimedia. Without an audio device they play silently. Main thread only.
class LinuxSounds final : public platform::Sounds {
public:
    LinuxSounds();
    ~LinuxSounds() override;
    LinuxSounds(const LinuxSounds&) = delete;
    LinuxSounds& operator=(const LinuxSounds&) = delete;

    /// Starts the named sound (exact letter case); false, with nothing played, for any other name.
    bool play(const QString& name) override;

    /// The compiled-in file of a sound name (one of `platform::soundNames()`), e.g. ":/resources/sounds/Ping.wav";
    /// empty for an unknown name.
    static QString resourcePath(const QString& name);

private:
    QSoundEffect* effect(const QString& name);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
};

} // namespace tessavane::desktop
