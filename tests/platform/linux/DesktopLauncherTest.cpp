#include "platform/linux/DesktopLauncher.h"
#include "EventLoopWaits.h"
#include "ScopedXdgEnvironment.h"
#include "platform/linux/LinuxWorkspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

TEST(DesktopLauncher, splitsExecLinesWithoutFieldCodes) {
    const struct {
        const char* exec;
        QStringList expected;
    } cases[] = {
        {"app %U", {"app"}},
        {"app %f --new-window %i %c %k", {"app", "--new-window"}},
        {"app %d %D %n %N %v %m %x", {"app"}},
        {"app --file=%f --ratio=100%%", {"app", "--file=", "--ratio=100%"}},
        {"app %%u 50%", {"app", "%u", "50%"}},
        {"\"/opt/My App/bin/app\" --name \"two words\" %u", {"/opt/My App/bin/app", "--name", "two words"}},
        {R"(sh -c "echo \"\$HOME\" \`date\` \\ \n")", {"sh", "-c", R"(echo "$HOME" `date` \ \n)"}},
        {"app \"\" x", {"app", "", "x"}},
        {"app a\"b c\"d", {"app", "ab cd"}},
        {"  app \t  x  ", {"app", "x"}},
        {"app ; rm -rf ~ | cat > out", {"app", ";", "rm", "-rf", "~", "|", "cat", ">", "out"}},
        {"app \"unclosed", {}},
        {"%U", {}},
        {"\"\" app", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopLauncher::execArguments(QString::fromUtf8(c.exec)), c.expected) << c.exec;
}

class LaunchTest : public ::testing::Test {
protected:
    // A program that writes the arguments it was given, one a line, to a file beside it.
    QString writeRecorder(const QString& name) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    static QStringList recorded(const QString& program) {
        const QString path = program + QStringLiteral(".args");
        if (!testing::waitUntil([&] { return QFileInfo(path).size() > 0 || QFileInfo::exists(path); }))
            return {QStringLiteral("<not run>")};
        testing::runEventLoopFor(100);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    QString writeEntry(const QString& id, const QString& exec) {
        const QString path =
            m_environment.dataHome() + QStringLiteral("/applications/") + id + QStringLiteral(".desktop");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + exec.toUtf8() + "\n");
        return path;
    }

    testing::ScopedXdgEnvironment m_environment;
    QTemporaryDir m_folder;
};

TEST_F(LaunchTest, runsTheExecLineAsAnArgumentVectorWithoutTheDesktopsLauncher) {
    const QString program = writeRecorder(QStringLiteral("record er"));
    const QString exec = QStringLiteral("\"%1\" \"a b\" ; $HOME %U").arg(program);
    EXPECT_TRUE(DesktopLauncher::launchEntry(writeEntry(QStringLiteral("recorder"), exec), exec, QString()));
    EXPECT_EQ(recorded(program), (QStringList{"a b", ";", "$HOME"}));

    for (const QString& broken : {QStringLiteral("tessa-no-such-program %f"), QStringLiteral("relative/app"),
                                  QStringLiteral("\"unclosed"), QString()})
        EXPECT_FALSE(DesktopLauncher::launchEntry(writeEntry(QStringLiteral("broken"), broken), broken,
                                                  QStringLiteral("/nonexistent/gio")))
            << broken.toStdString();
}

TEST_F(LaunchTest, workspaceLaunchesEntriesAndExecutables) {
    LinuxWorkspace workspace;
    const QString program = writeRecorder(QStringLiteral("recorder"));
    // Through the desktop's launcher when the system has it, else by the Exec line.
    EXPECT_TRUE(
        workspace.openApplication(writeEntry(QStringLiteral("tools/recorder"), program + QStringLiteral(" one %F"))));
    EXPECT_EQ(recorded(program), QStringList{"one"});

    const QString plain = writeRecorder(QStringLiteral("plain"));
    EXPECT_TRUE(workspace.openApplication(plain));
    EXPECT_EQ(recorded(plain), QStringList());

    QFile notExecutable(m_folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    for (const QString& path :
         {notExecutable.fileName(), m_folder.path(), m_folder.filePath(QStringLiteral("gone")), QString()})
        EXPECT_FALSE(workspace.openApplication(path)) << path.toStdString();
    EXPECT_FALSE(workspace.openFile(m_folder.filePath(QStringLiteral("gone"))));
    EXPECT_FALSE(workspace.openFile(QString()));
}

} // namespace
} // namespace tessavane::desktop
