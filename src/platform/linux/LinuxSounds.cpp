#include "LinuxSounds.h"

#include "platform/api/SoundNames.h"

#include "plugins/SoundPlaybackPlugin.h"

#include <QDir>
#include <QFileInfo>

namespace tessavane::desktop {
namespace {

// Qt Multimedia plays through a PulseAudio server (PipeWire offers one too). Without one it could only complain on
// the console, so nothing is set up until a server is there.
bool audioServerPresent() {
    if (!qEnvironmentVariable("PULSE_SERVER").isEmpty())
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (QDir::isAbsolutePath(runtime) && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"))) ||
           QFileInfo::exists(QStringLiteral("/run/pulse/native"));
}

} // namespace

LinuxSounds::LinuxSounds() : m_plugin(QString::fromLatin1(kSoundPlaybackPlugin)) {}
LinuxSounds::~LinuxSounds() = default;

QString LinuxSounds::resourcePath(const QString& name) {
    if (!platform::soundNames().contains(name, Qt::CaseSensitive))
        return {};
    return QStringLiteral(":/resources/sounds/%1.wav").arg(name);
}

SoundPlayer* LinuxSounds::player() {
    if (!m_player)
        if (const auto create = m_plugin.function<CreateSoundPlayer>(kCreateSoundPlayer))
            m_player.reset(create());
    return m_player.get();
}

bool LinuxSounds::play(const QString& name) {
    if (resourcePath(name).isEmpty())
        return false;
    // A file that could not be written, or a playback library that is missing, plays nothing, like a missing audio
    // device.
    if (SoundPlayer* sounds = audioServerPresent() ? player() : nullptr)
        sounds->play(name, resourcePath(name));
    return true;
}

} // namespace tessavane::desktop
