#pragma once

#include "platform/api/Sounds.h"

#include "plugins/PluginLibrary.h"

#include <QStringList>

#include <memory>

namespace tessavane::desktop {

class SoundPlayer;

/// The system sounds on the Linux desktop: short WAV files of the program's own, compiled in, played with Qt
/// Multimedia (loaded with the first sound played). Without an audio device, or without the playback library, they
/// play silently. Main thread only.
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
    SoundPlayer* player();

    PluginLibrary m_plugin;
    std::unique_ptr<SoundPlayer> m_player;
};

} // namespace tessavane::desktop
