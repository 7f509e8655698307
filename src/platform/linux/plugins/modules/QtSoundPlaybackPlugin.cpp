// The sound playback plug-in: Qt Multimedia and its backends load only with it.
#include "platform/linux/plugins/PluginLibrary.h"
#include "platform/linux/plugins/SoundPlaybackPlugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>

namespace tessavane::desktop {
namespace {

// Keeps one QSoundEffect for each name, made on its first play and reused afterwards. A name whose
// file could not be copied is not remembered, so its next play tries again; until then it stays
// silent.
class QtSoundPlayer final : public SoundPlayer {
public:
    void play(const QString& name, const QString& resourcePath) override {
        if (QSoundEffect* sound = effect(name, resourcePath))
            sound->play();
    }

private:
    QSoundEffect* effect(const QString& name, const QString& resourcePath) {
        // The name alone is the key: once it has an effect, a different resource path passed with
        // it is not looked at.
        if (const auto found = m_effects.find(name); found != m_effects.end())
            return found->second.get();
        // Not every Qt Multimedia backend plays from a resource, so each file is copied once to a private folder.
        if (!m_folder) {
            // An unset variable reads as an empty string, which is no absolute path, so the folder
            // then goes to the system's temporary location. That is also the second try when no
            // folder can be made in the runtime directory.
            const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
            m_folder = QDir::isAbsolutePath(runtime) && QDir(runtime).exists()
                           ? std::make_unique<QTemporaryDir>(runtime + QStringLiteral("/tessavane-sounds-XXXXXX"))
                           : std::make_unique<QTemporaryDir>();
            if (!m_folder->isValid())
                m_folder = std::make_unique<QTemporaryDir>();
        }
        QSoundEffect* created = nullptr;
        const QString file = m_folder->filePath(name + QStringLiteral(".wav"));
        if (m_folder->isValid() && (QFileInfo::exists(file) || QFile::copy(resourcePath, file))) {
            auto sound = std::make_unique<QSoundEffect>();
            sound->setSource(QUrl::fromLocalFile(file));
            created = sound.get();
            m_effects.emplace(name, std::move(sound));
        }
        return created;
    }

    // Declared before the effects so that it is destroyed after them: the files they play from are
    // removed only once they are gone.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
};

} // namespace
} // namespace tessavane::desktop

TESSAVANE_PLUGIN_ENTRY tessavane::desktop::SoundPlayer* tessavane_create_sound_player() {
    return new tessavane::desktop::QtSoundPlayer();
}
