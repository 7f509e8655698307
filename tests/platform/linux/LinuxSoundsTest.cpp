#include "platform/linux/LinuxSounds.h"
#include "platform/api/SoundNames.h"
#include "support/EventLoopWaits.h"
#include "support/ScopedXdgEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

quint32 le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 le16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

TEST(LinuxSounds, theCompiledInFilesAreExactlyTheNamedSounds) {
    ASSERT_EQ(platform::soundNames().size(), 14);
    QStringList files;
    for (const QString& name : platform::soundNames())
        files.append(name + QStringLiteral(".wav"));
    files.sort();
    // What the build compiled in and what the resource folder holds both match the one list of names.
    EXPECT_EQ(QDir(QStringLiteral(":/resources/sounds")).entryList(QDir::Files, QDir::Name), files);
    EXPECT_EQ(QDir(QStringLiteral(TESSAVANE_SOURCE_DIR "/resources/sounds")).entryList(QDir::Files, QDir::Name), files);
}

TEST(LinuxSounds, everyNameHasACompiledInWaveFile) {
    for (const QString& name : platform::soundNames()) {
        SCOPED_TRACE(name.toStdString());
        QFile file(LinuxSounds::resourcePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 44);
        EXPECT_EQ(bytes.left(4), "RIFF");
        EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
        EXPECT_EQ(bytes.mid(8, 4), "WAVE");
        // Chunks follow one another: fmt describes 16-bit mono PCM, data holds at least a tenth of a second.
        bool sawFormat = false;
        quint32 dataSize = 0;
        for (qsizetype at = 12; at + 8 <= bytes.size();) {
            const QByteArray id = bytes.mid(at, 4);
            const quint32 size = le32(bytes, at + 4);
            ASSERT_LE(at + 8 + qsizetype(size), bytes.size());
            if (id == "fmt ") {
                sawFormat = true;
                EXPECT_EQ(le16(bytes, at + 8), 1);      // PCM
                EXPECT_EQ(le16(bytes, at + 10), 1);     // mono
                EXPECT_EQ(le32(bytes, at + 12), 44100); // samples per second
                EXPECT_EQ(le16(bytes, at + 22), 16);    // bits per sample
            } else if (id == "data") {
                dataSize = size;
            }
            at += 8 + size + (size % 2);
        }
        EXPECT_TRUE(sawFormat);
        EXPECT_GE(dataSize, 4410u * 2u);
        EXPECT_LE(bytes.size(), 64 * 1024);
    }
}

TEST(LinuxSounds, playsOnlyTheNamedSounds) {
    testing::ScopedXdgEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", environment.root());
    // A sound server that is named but not there: the players are set up and fail quietly.
    environment.set("PULSE_SERVER", QStringLiteral("unix:") + environment.root() + QStringLiteral("/no-server"));
    LinuxSounds sounds;
    for (const char* name : {"", "ping", "PING", "Ping.wav", " Ping", "Beep", "../sounds/Ping"}) {
        EXPECT_FALSE(sounds.play(QString::fromUtf8(name))) << name;
        EXPECT_TRUE(LinuxSounds::resourcePath(QString::fromUtf8(name)).isEmpty()) << name;
    }
    // Without an audio device the sound plays silently; twice reuses the same player.
    EXPECT_TRUE(sounds.play(QStringLiteral("Ping")));
    EXPECT_TRUE(sounds.play(QStringLiteral("Ping")));
    EXPECT_TRUE(sounds.play(QStringLiteral("Submarine")));
    testing::runEventLoopFor(300);

    const QStringList folders = QDir(environment.root()).entryList({QStringLiteral("tessavane-sounds-*")}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(QDir(environment.root() + QLatin1Char('/') + folders.first()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Ping.wav"), QStringLiteral("Submarine.wav")}));
}

} // namespace
} // namespace tessavane::desktop
