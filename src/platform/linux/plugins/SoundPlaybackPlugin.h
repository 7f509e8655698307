#pragma once

#include <QString>

namespace tessavane::desktop {

/// Playback of the program's sounds with Qt Multimedia, inside its plug-in. Main thread only.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// Starts the sound `name`, whose file is the resource `resourcePath`, without waiting for it. A sound that cannot
    /// be prepared plays nothing.
    virtual void play(const QString& name, const QString& resourcePath) = 0;
};

inline constexpr char kSoundPlaybackPlugin[] = "libtessavane-sound-playback.so";
/// `SoundPlayer* tessavane_create_sound_player()`: a new player, owned by the caller.
inline constexpr char kCreateSoundPlayer[] = "tessavane_create_sound_player";
using CreateSoundPlayer = SoundPlayer* (*)();

} // namespace tessavane::desktop
