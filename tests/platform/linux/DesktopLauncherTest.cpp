/*
 * Launches real programs and checks the exact working folder and arguments they receive. A test
 * writes a small shell script as the program, often a desktop entry naming it, and starts it
 * through DesktopLauncher or LinuxLauncher. The script writes what it got to a file beside itself,
 * and recorded() waits for that file and returns its lines, the working folder first. Tests that
 * replace a terminal or an opener set PATH before the launch, since the search goes by it.
 */
#include "platform/linux/xdg/DesktopLauncher.h"
#include "ScopedStartedOpenFileLimit.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/LinuxRunningApplications.h"
#include "support/EventLoopWaits.h"
#include "support/ScopedXdgEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

class LaunchTest : public ::testing::Test {
protected:
    // A program that writes its working folder and then the arguments it was given, one a line, to a file beside it.
    QString writeRecorder(const QString& name) {
        const QString path = m_folder.filePath(name);
        // $0 is the script's own path, so each recorder has its own output file. The quoted "$@"
        // and printf keep an argument with spaces on one line, but an argument containing a
        // newline would be read back as two.
        writeFile(path, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.args\"\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    // Launching does not wait for the program, so this polls for output. The shell creates the
    // file before anything is written to it, hence the test for size and not for existence. The
    // file is not removed afterwards, so a recorder can serve just one launch: a second would read
    // the first one's lines.
    static QStringList recorded(const QString& program) {
        const QString path = program + QStringLiteral(".args");
        if (!testing::waitUntil([&] { return QFileInfo(path).size() > 0; }))
            return {QStringLiteral("<not run>")};
        // The recorder may still be writing.
        testing::runEventLoopFor(100);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        // Without this, the final newline would add an empty item to the list.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // The id may contain folders, as in tools/recorder. The keys follow the common ones and each
    // must end its line. The path returned is absolute, which launchEntry requires.
    QString writeEntry(const QString& id, const QByteArray& keys) {
        const QString path =
            m_environment.dataHome() + QStringLiteral("/applications/") + id + QStringLiteral(".desktop");
        writeFile(path, "[Desktop Entry]\nType=Application\nName=Recorder\n" + keys);
        return path;
    }

    static void writeFile(const QString& path, const QByteArray& bytes) { test::writeFile(path, bytes); }

    testing::ScopedXdgEnvironment m_environment;
    QTemporaryDir m_folder;
};

// %c gives the entry's name, %i the two arguments --icon and tessa-icon, and %F one argument per
// file. The semicolon and $HOME arrive as written because no shell reads the line. The program's
// name contains a space, so Exec has to quote it.
TEST_F(LaunchTest, theDesktopsLauncherHonoursTheWorkingFolderAndTheFieldCodes) {
    const QString program = writeRecorder(QStringLiteral("record er"));
    const QString workFolder = m_folder.filePath(QStringLiteral("work folder"));
    QDir().mkpath(workFolder);
    const QString entry =
        writeEntry(QStringLiteral("recorder"), "Icon=tessa-icon\nPath=" + workFolder.toUtf8() + "\nExec=\"" +
                                                   program.toUtf8() + "\" %c %i %F 100%% \"a b\" ; $HOME\n");
    // The name -two begins like an option, but it is passed as a full path and so cannot be taken
    // for one.
    const QStringList files{m_folder.filePath(QStringLiteral("one.txt")), m_folder.filePath(QStringLiteral("-two"))};
    ASSERT_TRUE(DesktopLauncher::launchEntry(entry, files));
    EXPECT_EQ(recorded(program), (QStringList{workFolder, "Recorder", "--icon", "tessa-icon", files[0], files[1],
                                              "100%", "a b", ";", "$HOME"}));
    EXPECT_FALSE(DesktopLauncher::launchEntry(QStringLiteral("relative.desktop")));
}

TEST_F(LaunchTest, aTerminalEntryRunsInTheTerminal) {
    // The only terminal on the search path records how it was asked to run the entry.
    const QString terminals = m_folder.filePath(QStringLiteral("terminals"));
    QDir().mkpath(terminals);
    const QString terminal = writeRecorder(QStringLiteral("terminals/xterm"));
    // This replaces the whole search path, so that no installed terminal can be chosen. The
    // recorder still runs, since it names /bin/sh in full and needs just what the shell has built
    // in.
    m_environment.set("PATH", terminals);
    const QString program = writeRecorder(QStringLiteral("tool"));
    ASSERT_TRUE(DesktopLauncher::launchEntry(
        writeEntry(QStringLiteral("tool"), "Terminal=true\nExec=" + program.toUtf8() + " --flag\n")));
    // The terminal gets -e, then the program and its arguments as separate items. The entry has no
    // Path key, so the working folder is the home folder. The tool itself does not run, because
    // this terminal just records.
    EXPECT_EQ(recorded(terminal), (QStringList{m_environment.home(), "-e", program, "--flag"}));
}

// The handler is found through the x-scheme-handler type in an entry's MimeType.
TEST_F(LaunchTest, anAddressOpensInTheApplicationThatHandlesItsScheme) {
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    const QString program = writeRecorder(QStringLiteral("mailer"));
    writeEntry(QStringLiteral("mailer"),
               "MimeType=x-scheme-handler/mailto;\nExec=" + program.toUtf8() + " --compose %u\n");
    // The address has to arrive letter for letter: decoding %20 or changing the plus sign would
    // alter the message.
    const QString address = QStringLiteral("mailto:some.one@example.com?subject=Hi%20there&body=a+b");
    EXPECT_TRUE(launcher.openUrl(QUrl(address)));
    EXPECT_EQ(recorded(program), (QStringList{m_environment.home(), "--compose", address}));
    // No entry claims this scheme, so the launcher reports failure.
    EXPECT_FALSE(launcher.openUrl(QUrl(QStringLiteral("tessa-unregistered://settings"))));
}

// The program raises its own limit of open files at start; what it launches or opens gets the one it was started with.
TEST_F(LaunchTest, launchedAndOpenedProgramsGetTheLimitOfOpenFilesTheProgramWasStartedWith) {
    // Its started() is the number that ulimit -Sn has to print in the launched programs below.
    const testing::ScopedStartedOpenFileLimit startedWith;
    // A program that writes its working folder, its limit of open files and then its arguments.
    const auto writeLimitRecorder = [this](const QString& name) {
        const QString path = m_folder.filePath(name);
        // A child process inherits its parent's limits, so the soft limit printed here is the one
        // the launcher handed over. It comes second, between the working folder and the arguments.
        writeFile(path,
                  "#!/bin/sh\n{ pwd; ulimit -Sn; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.args\"\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    };
    const QString limitText = QString::number(startedWith.started());

    const QString plain = writeLimitRecorder(QStringLiteral("plain"));
    EXPECT_TRUE(DesktopLauncher::launchExecutable(plain));
    EXPECT_EQ(recorded(plain), (QStringList{m_environment.home(), limitText}));

    const QString program = writeLimitRecorder(QStringLiteral("entry program"));
    EXPECT_TRUE(DesktopLauncher::launchEntry(
        writeEntry(QStringLiteral("limits"), "Exec=\"" + program.toUtf8() + "\" --flag\n")));
    EXPECT_EQ(recorded(program), (QStringList{m_environment.home(), limitText, "--flag"}));

    // Files and addresses go to the desktop's opener, the only one on the search path here.
    const QString openers = m_folder.filePath(QStringLiteral("openers"));
    QDir().mkpath(openers);
    const QString opener = writeLimitRecorder(QStringLiteral("openers/xdg-open"));
    // Set after the two direct launches, which use full paths and need no search.
    m_environment.set("PATH", openers);
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    const QString file = m_folder.filePath(QStringLiteral("a file.txt"));
    writeFile(file, "text");
    EXPECT_TRUE(launcher.openFile(file));
    // The opener receives a file as an encoded URL and not as a path, so the space in "a file.txt"
    // arrives as %20.
    EXPECT_EQ(recorded(opener),
              (QStringList{m_environment.home(), limitText, QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)}));
}

// openApplication takes either a desktop entry or a plain executable. With no files to pass, %F
// vanishes and leaves no empty argument behind, so the recorder sees just "one".
TEST_F(LaunchTest, launcherLaunchesEntriesAndExecutables) {
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    const QString program = writeRecorder(QStringLiteral("recorder"));
    EXPECT_TRUE(launcher.openApplication(
        writeEntry(QStringLiteral("tools/recorder"), "Exec=" + program.toUtf8() + " one %F\n")));
    EXPECT_EQ(recorded(program), (QStringList{m_environment.home(), "one"}));

    const QString plain = writeRecorder(QStringLiteral("plain"));
    EXPECT_TRUE(launcher.openApplication(plain));
    EXPECT_EQ(recorded(plain), QStringList{m_environment.home()});

    QFile notExecutable(m_folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    // A folder normally carries the execute permission too, so that permission alone cannot decide
    // what may be launched.
    for (const QString& path :
         {notExecutable.fileName(), m_folder.path(), m_folder.filePath(QStringLiteral("gone")), QString()})
        EXPECT_FALSE(launcher.openApplication(path)) << path.toStdString();
    // A missing file is reported as a failure here, which a launch of the opener alone would not
    // show.
    EXPECT_FALSE(launcher.openFile(m_folder.filePath(QStringLiteral("gone"))));
    EXPECT_FALSE(launcher.openFile(QString()));
}

} // namespace
} // namespace tessavane::desktop
