// The real program on a private X server: quitting while an action's command still runs, the folder the command
// runs in, and the keep-awake child at termination.
#include "core/config/ActionsConfig.h"
#include "support/EventLoopWaits.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tessavane {
namespace {

using desktop::testing::runEventLoopFor;
using desktop::testing::waitUntil;

// Whether the process has ended: gone, or a zombie its parent has not reaped yet.
bool hasEnded(pid_t process) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || line.mid(afterName + 2, 1) == "Z";
}

TEST(ProgramQuitTest, TerminationWhileACommandRunsEndsAtOnceAndLeavesTheCommandRunning) {
    Display* hands = XOpenDisplay(nullptr);
    ASSERT_TRUE(hands);
    QTemporaryDir scratch;
    const QString pidFile = scratch.filePath(QStringLiteral("command.pid"));
    const QString folderFile = scratch.filePath(QStringLiteral("command.pwd"));
    const QString home = scratch.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    ActionSet set;
    set.id = set.name = QStringLiteral("g");
    // Each visit of the corner runs the command again. Only the first run writes the files (no clobbering: a later
    // one stops at once), the pid file whole, by renaming it into place; a later run that truncated them while
    // rewriting them had the test read them empty.
    set.assignment(CornerPosition::Corner::topLeft) = {
        QStringLiteral("runTerminalCommand"),
        QStringLiteral("set -C; pwd > '%1' && echo $$ > '%2.new' && mv '%2.new' '%2' && exec sleep 60")
            .arg(folderFile, pidFile)};
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tessavane");
    QDir().mkpath(folder);
    QFile config(folder + QStringLiteral("/config.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(ActionsConfig{{set}}.toJson());
    config.close();

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // Started from another folder, it runs commands in the home folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(scratch.path());
    program.start(QStringLiteral(TESSAVANE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted());
    // Visits the corner until the program, once it watches the pointer, runs the command. The visits are not made
    // inside a wait's condition: it ran again from the event loops each visit starts (whose turns fire the wait's
    // own timer) and once more after the wait had ended, each time starting the command anew.
    const QDeadlineTimer deadline(10000);
    bool ran = false;
    while (!ran && !deadline.hasExpired()) {
        XTestFakeMotionEvent(hands, 0, 700, 450, CurrentTime);
        XFlush(hands);
        runEventLoopFor(100);
        XTestFakeMotionEvent(hands, 0, 0, 0, CurrentTime);
        XFlush(hands);
        ran = waitUntil([&] { return QFileInfo(pidFile).size() > 0; }, 200);
    }
    ASSERT_TRUE(ran) << "no command ran within 10 s";
    QFile pidText(pidFile);
    ASSERT_TRUE(pidText.open(QIODevice::ReadOnly));
    const pid_t command = static_cast<pid_t>(pidText.readAll().trimmed().toInt());
    ASSERT_GT(command, 0);
    QFile folderText(folderFile);
    ASSERT_TRUE(folderText.open(QIODevice::ReadOnly));
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(folderText.readAll().trimmed())).canonicalFilePath().toStdString(),
              QFileInfo(home).canonicalFilePath().toStdString());

    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    // Before, quitting waited for the command: here, a minute. Quitting itself takes well under a second; the bound
    // leaves room for a loaded machine and the sanitizers' exit checks.
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(kill(command, 0), 0) << "the user's command still runs";
    kill(command, SIGKILL);
    XCloseDisplay(hands);
}

TEST(ProgramQuitTest, TerminationStopsTheKeepAwakeChildBeforeTheLoopEnds) {
    QTemporaryDir scratch;
    const QString probeFile = scratch.filePath(QStringLiteral("probe.txt"));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSAVANE_PROBE_FILE"), probeFile);
    program.setProcessEnvironment(environment);
    // The program's own start and termination, with a sleeping child in the keep-awake slot once the loop runs.
    program.start(QStringLiteral(TESSAVANE_KEEP_AWAKE_PROBE), {});
    ASSERT_TRUE(program.waitForStarted());
    auto probeLines = [&] {
        QFile file(probeFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    ASSERT_TRUE(waitUntil([&] { return !probeLines().isEmpty(); }, 5000));
    const QString childLine = probeLines().front();
    ASSERT_TRUE(childLine.startsWith(QStringLiteral("child "))) << childLine.toStdString();
    const auto child = static_cast<pid_t>(childLine.mid(6).toInt());
    ASSERT_GT(child, 0);
    ASSERT_FALSE(hasEnded(child));

    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // The child was asked to end before the loop ended, and only once.
    EXPECT_EQ(probeLines().join(QStringLiteral(" | ")).toStdString(),
              (childLine + QStringLiteral(" | slot emptied")).toStdString());
    EXPECT_TRUE(waitUntil([&] { return hasEnded(child); }, 2000)) << "the keep-awake child still runs";
    if (!hasEnded(child))
        kill(child, SIGKILL);
}

} // namespace
} // namespace tessavane
