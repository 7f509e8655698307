#include "platform/linux/LinuxLaunchAtLogin.h"
#include "platform/linux/xdg/DesktopEntries.h"
#include "support/ScopedXdgEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using test::readFile;
using test::writeFile;

class LinuxLaunchAtLoginTest : public ::testing::Test {
protected:
    QString entryPath() const { return m_environment.configHome() + "/autostart/tessavane.desktop"; }
    // An executable at a path that needs every kind of quoting: blanks, a percent sign, a quote, a dollar sign and a
    // backslash. Running it leaves a mark beside it.
    QString awkwardProgram() {
        const QString folder = m_environment.root() + "/my apps/100% \"sure\" $HOME\\x";
        const QString path = folder + "/tessa vane";
        writeFile(path, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    testing::ScopedXdgEnvironment m_environment;
};

TEST_F(LinuxLaunchAtLoginTest, OnWritesAnEntryWhoseExecRunsTheProgramAndOffRemovesIt) {
    const QString program = awkwardProgram();
    LinuxLaunchAtLogin launch(program);
    ASSERT_EQ(LinuxLaunchAtLogin::entryPath(), entryPath());
    EXPECT_FALSE(launch.isEnabled());

    ASSERT_TRUE(launch.enable().ok());
    EXPECT_TRUE(launch.isEnabled());
    const QByteArray text = readFile(entryPath());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\nName=Tessavane\nExec=\"")) << text.toStdString();
    // No temporary of the atomic write is left behind.
    EXPECT_EQ(QDir(m_environment.configHome() + "/autostart").entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The desktop's own reading of the entry finds the program, and running what Exec says runs it.
    const auto entry = DesktopEntries::readFile(entryPath());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->program, QFileInfo(program).canonicalFilePath());
    EXPECT_EQ(entry->name, "Tessavane");
    QString exec = QString::fromUtf8(text).section("\nExec=", 1).section('\n', 0, 0);
    exec.replace("\\\\", "\\");
    const QStringList arguments = DesktopEntries::execArguments(exec);
    ASSERT_EQ(arguments, QStringList{program});
    EXPECT_EQ(QProcess::execute(arguments.first(), {}), 0);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(program).absolutePath() + "/ran"));
    // TryExec names the same file, so that a desktop skips the entry left behind once the program is gone.
    QString tryExec = QString::fromUtf8(text).section("\nTryExec=", 1).section('\n', 0, 0);
    EXPECT_EQ(tryExec.replace("\\\\", "\\"), program);

    // Turning it on again replaces the entry; off removes it, and off again is no failure.
    ASSERT_TRUE(launch.enable().ok());
    EXPECT_EQ(readFile(entryPath()), text);
    ASSERT_TRUE(launch.disable().ok());
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
    EXPECT_FALSE(launch.isEnabled());
    EXPECT_TRUE(launch.disable().ok());
}

TEST_F(LinuxLaunchAtLoginTest, AnEntrySwitchedOffByTheDesktopReadsOffUntilTurnedOn) {
    LinuxLaunchAtLogin launch("/usr/bin/tessavane");
    struct Case {
        QByteArray text;
        bool enabled;
    };
    const Case cases[]{
        {"[Desktop Entry]\nType=Application\nExec=/usr/bin/tessavane\nHidden=true\n", false},
        {"[Desktop Entry]\nHidden = true\nExec=/usr/bin/tessavane\n", false},
        {"[Desktop Entry]\nHidden=false\nExec=/usr/bin/tessavane\n", true},
        // GNOME's startup tools switch an entry off with a key of their own.
        {"[Desktop Entry]\nExec=/usr/bin/tessavane\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/tessavane\nX-GNOME-Autostart-enabled=0\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/tessavane\nX-GNOME-Autostart-enabled=true\n", true},
        // Hidden= of another group is not the entry's.
        {"[Desktop Entry]\nExec=/usr/bin/tessavane\n[Desktop Action x]\nHidden=true\n", true},
        {"", true},
    };
    for (const Case& c : cases) {
        writeFile(entryPath(), c.text);
        EXPECT_EQ(launch.isEnabled(), c.enabled) << c.text.toStdString();
    }
    // Turned on from either, the entry written is on.
    for (const Case& off : {cases[0], cases[3]}) {
        writeFile(entryPath(), off.text);
        ASSERT_TRUE(launch.enable().ok());
        EXPECT_TRUE(launch.isEnabled());
        EXPECT_EQ(readFile(entryPath()), LinuxLaunchAtLogin::entryText("/usr/bin/tessavane"));
    }
}

TEST_F(LinuxLaunchAtLoginTest, AnEntryOfAnotherCopyIsToldApartFromThisOneAndFromTheUsersOwn) {
    const QString root = m_environment.root();
    const QString running = root + "/usr/bin/tessavane";
    const QString build = root + "/src/build/dev/src/tessavane";
    writeFile(running, "#!/bin/sh\n");
    // Every copy of the program is a compiled one; only the start of the file is read.
    writeFile(build, QByteArray("\x7f"
                                "ELF\x02\x01\x01",
                                7));
    // The user's wrapper of the same name, which waits and then starts the program.
    const QString wrapper = root + "/home/me/bin/tessavane";
    writeFile(wrapper, ("#!/bin/sh\nsleep 5\nexec " + running + "\n").toUtf8());
    const QString link = root + "/bin/tessavane";
    QDir().mkpath(root + "/bin");
    ASSERT_TRUE(QFile::link(running, link));
    LinuxLaunchAtLogin launch(running);
    EXPECT_EQ(launch.otherCopy(), std::nullopt) << "no entry";

    struct Case {
        QByteArray text;
        std::optional<QString> other;
    };
    const Case cases[]{
        {LinuxLaunchAtLogin::entryText(build), build},
        {LinuxLaunchAtLogin::entryText(build) + "X-GNOME-Autostart-enabled=true\n", build},
        // A copy since removed: the desktop skips its entry for the TryExec, and there is no file to be a script.
        {LinuxLaunchAtLogin::entryText(root + "/gone/tessavane"), root + "/gone/tessavane"},
        {LinuxLaunchAtLogin::entryText(running), std::nullopt},
        {LinuxLaunchAtLogin::entryText(link), std::nullopt},
        // Switched off by the user, by either key: it stays as they left it.
        {LinuxLaunchAtLogin::entryText(build) + "Hidden=true\n", std::nullopt},
        {LinuxLaunchAtLogin::entryText(build) + "X-GNOME-Autostart-enabled=false\n", std::nullopt},
        // The user's own entries: this program always names itself in TryExec too, and is no script.
        {("[Desktop Entry]\nType=Application\nExec=" + build + "\n").toUtf8(), std::nullopt},
        {("[Desktop Entry]\nType=Application\nExec=" + wrapper + "\n").toUtf8(), std::nullopt},
        {LinuxLaunchAtLogin::entryText(wrapper), std::nullopt},
        {("[Desktop Entry]\nExec=sh -c \"sleep 5; " + build + "\"\n").toUtf8(), std::nullopt},
        {LinuxLaunchAtLogin::entryText(root + "/bin/start-tessavane"), std::nullopt},
        {("[Desktop Entry]\nExec=" + build + "\nTryExec=/usr/bin/other\n").toUtf8(), std::nullopt},
        {"[Desktop Entry]\nExec=tessavane\n", std::nullopt},
    };
    for (const Case& c : cases) {
        writeFile(entryPath(), c.text);
        EXPECT_EQ(launch.otherCopy(), c.other) << c.text.toStdString();
    }

    // Turned on again, the entry starts this copy.
    writeFile(entryPath(), cases[0].text);
    ASSERT_TRUE(launch.enable().ok());
    EXPECT_EQ(launch.otherCopy(), std::nullopt);
    EXPECT_EQ(launch.program(), running);
}

TEST_F(LinuxLaunchAtLoginTest, FailuresAreReportedAndLeaveTheStateAsItWas) {
    LinuxLaunchAtLogin launch("/usr/bin/tessavane");
    // A file where the autostart folder should be.
    writeFile(m_environment.configHome() + "/autostart", "not a folder");
    const auto failed = launch.enable();
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.error().isEmpty());
    EXPECT_FALSE(launch.isEnabled());

    // Something in the entry's place that cannot be removed as a file: turning off says so.
    QFile::remove(m_environment.configHome() + "/autostart");
    writeFile(entryPath() + "/inside", "x");
    const auto refused = launch.disable();
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains("tessavane.desktop")) << refused.error().toStdString();
    EXPECT_TRUE(QFileInfo(entryPath()).isDir());
}

} // namespace
} // namespace tessavane::desktop
