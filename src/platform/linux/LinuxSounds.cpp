#include "LinuxSounds.h"

#include "platform/api/SoundNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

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

LinuxSounds::LinuxSounds() = default;
LinuxSounds::~LinuxSounds() = default;

QString LinuxSounds::resourcePath(const QString& name) {
    if (!platform::soundNames().contains(name, Qt::CaseSensitive))
        return {};
    return QStringLiteral(":/resources/sounds/%1.wav").arg(name);
}

QSoundEffect* LinuxSounds::effect(const QString& name) {
    if (const auto found = m_effects.find(name); found != m_effects.end())
        return found->second.get();
    // Not every Qt Multimedia backend plays from a resource, so each file is copied once to a private folder.
    if (!m_folder) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        m_folder = QDir::isAbsolutePath(runtime) && QDir(runtime).exists()
                       ? std::make_unique<QTemporaryDir>(runtime + QStringLiteral("/tessavane-sounds-XXXXXX"))
                       : std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid())
            m_folder = std::make_unique<QTemporaryDir>();
    }
    QSoundEffect* created = nullptr;
    const QString file = m_folder->filePath(name + QStringLiteral(".wav"));
    if (m_folder->isValid() && (QFileInfo::exists(file) || QFile::copy(resourcePath(name), file))) {
        auto sound = std::make_unique<QSoundEffect>();
        sound->setSource(QUrl::fromLocalFile(file));
        created = sound.get();
        m_effects.emplace(name, std::move(sound));
    }
    return created;
}

bool LinuxSounds::play(const QString& name) {
    if (resourcePath(name).isEmpty())
        return false;
    // A file that could not be written plays nothing, like a missing audio device.
    if (QSoundEffect* sound = audioServerPresent() ? effect(name) : nullptr)
        sound->play();
    return true;
}

} // namespace tessavane::desktop
