#pragma once

#include <QString>

#include <optional>

namespace tessavane::desktop {

/// The default output's volume as the volume functions see it: the loudest channel, 0 to 100 for the server's
/// normal volume (louder reads above 100).
struct SoundOutputReading {
    int level = 0;
    bool muted = false;
};

/// One connection to the sound server (PulseAudio, or PipeWire through its Pulse interface), inside its plug-in,
/// driven on the calling thread until each answer arrives or the connection's deadline passes.
class SoundServerConnection {
public:
    virtual ~SoundServerConnection() = default;

    virtual bool ready() const = 0;
    /// Why the last step failed, in the server library's words.
    virtual QString lastError() const = 0;
    /// The default output's reading; nothing when there is no default output. Remembered for `setLevel`.
    virtual std::optional<SoundOutputReading> readOutput() = 0;
    /// Sets the default output to `level` (0 to 100), keeping the balance of the channels last read.
    virtual bool setLevel(int level) = 0;
    virtual bool setMuted(bool muted) = 0;
};

inline constexpr char kSoundServerPlugin[] = "libtessavane-sound-server.so";
/// `SoundServerConnection* tessavane_connect_sound_server(int timeoutMilliseconds)`: a connection, owned by the caller,
/// whose every step ends by the deadline. Never starts a server.
inline constexpr char kConnectSoundServer[] = "tessavane_connect_sound_server";
using ConnectSoundServer = SoundServerConnection* (*)(int timeoutMilliseconds);

} // namespace tessavane::desktop
