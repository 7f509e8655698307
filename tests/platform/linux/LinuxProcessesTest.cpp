// Real child processes, watched from the event loop.
#include "platform/linux/LinuxProcesses.h"
#include "ScopedStartedOpenFileLimit.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxConsole.h"
#include "platform/linux/LinuxMainQueue.h"
#include "support/EventLoopWaits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace tessavane::desktop {
namespace {

using platform::ProcessRequest;
using platform::ProcessResult;
using testing::runEventLoopFor;
using testing::waitUntil;
using Output = ProcessRequest::Output;

const QString kShell = QStringLiteral("/bin/sh");

/// The children of this test process that have exited and were not reaped.
int zombieChildren() {
    int count = 0;
    const QString self = QString::number(getpid());
    // Listing with QDir::Dirs also yields ".", so /proc/./stat, the machine-wide counters, is read
    // too. It has no closing parenthesis and its first field is no state letter, so it never
    // counts.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Covers folders without a readable stat file and processes that ended after the listing
        // was taken.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(stat.readAll());
        // "pid (name) state ppid …": the name may hold blanks, so read after its closing parenthesis.
        const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // With 800 as this test's id, "812 (sleep) Z 800 …" is cut to "Z 800 …", so field 0 is the
        // state and field 1 the parent. The scan covers the whole test process, so a child left
        // over from elsewhere in it counts as well.
        if (fields.size() > 1 && fields[0] == QStringLiteral("Z") && fields[1] == self)
            ++count;
    }
    return count;
}

class LinuxProcessesTest : public ::testing::Test {
protected:
    /// Runs a shell command and waits for its result.
    std::optional<ProcessResult> shell(const QString& command, Output output, int timeoutMilliseconds = 5000) {
        // Stays empty if no completion comes within the timeout; callers must check it before
        // reading the result.
        std::optional<ProcessResult> result;
        m_processes.run({kShell, {QStringLiteral("-c"), command}, {}, output},
                        [&](const ProcessResult& r) { result = r; });
        waitUntil([&] { return result.has_value(); }, timeoutMilliseconds);
        return result;
    }

    // The order of these members matters: the queue is built from the clock, and the processes
    // from the queue and the console. Destruction runs in reverse, so the processes go first,
    // while what they were given still exists.
    LinuxClock m_clock;
    LinuxMainQueue m_queue{m_clock};
    LinuxConsole m_console;
    LinuxProcesses m_processes{m_queue, m_console};
};

// The program raises its own limit of open files at start; a child gets the one it was started with.
TEST_F(LinuxProcessesTest, aChildGetsTheLimitOfOpenFilesTheProgramWasStartedWith) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const testing::ScopedStartedOpenFileLimit startedWith;
    const rlim_t started = startedWith.started();
    const auto result = shell(QStringLiteral("ulimit -Sn; ulimit -Hn"), Output::separate);
    ASSERT_TRUE(result.has_value());
    // The shell prints the word "unlimited" for an infinite hard limit, not a number. With a
    // started limit of 64 and a hard limit of 4096, the expected text is "64\n4096\n".
    const QString hard =
        limit.rlim_max == RLIM_INFINITY ? QStringLiteral("unlimited") : QString::number(limit.rlim_max);
    EXPECT_EQ(QString::fromLatin1(result->output).toStdString(),
              QStringLiteral("%1\n%2\n").arg(started).arg(hard).toStdString());
}

TEST_F(LinuxProcessesTest, longRunsHoldNothingUp) {
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("marker"));
    // Each sleep lasts 5 seconds while the marker is awaited for 1, so the marker can only appear
    // in time if its run waited for none of them.
    for (int i = 0; i < 10; ++i)
        m_processes.run({QStringLiteral("/bin/sleep"), {QStringLiteral("5")}, {}, Output::merged}, nullptr);
    m_processes.run({QStringLiteral("/usr/bin/touch"), {marker}, {}, Output::merged}, nullptr);
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(marker); }, 1000))
        << "the eleventh run started while ten others were still running";
}

TEST_F(LinuxProcessesTest, outputLargerThanAPipeArrivesWholeAndInOrderOnBothStreams) {
    // Both streams are written at once, about 589 kB on standard error and 1.29 MB on standard
    // output, far beyond what a pipe holds by default. If one were read to its end before the
    // other, a writer could block for good. The shell's wait keeps exit status 3 from coming
    // before the background seq is done.
    const auto result = shell(QStringLiteral("seq 1 100000 >&2 & seq 1 200000; wait; exit 3"), Output::separate);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->launched);
    EXPECT_EQ(result->exitStatus, 3);
    QByteArray expectedOutput;
    for (int i = 1; i <= 200000; ++i)
        expectedOutput += QByteArray::number(i) + '\n';
    EXPECT_EQ(result->output.size(), expectedOutput.size());
    // Compared as a plain truth value, so a mismatch does not print over a megabyte of numbers.
    EXPECT_TRUE(result->output == expectedOutput);
    EXPECT_TRUE(result->error == expectedOutput.left(expectedOutput.indexOf("\n100001\n") + 1));
}

TEST_F(LinuxProcessesTest, theStreamsGoWhereTheRequestSays) {
    const QString both = QStringLiteral("echo out; echo err >&2");
    // An empty field means the stream must stay empty in the result. In the merged case the order
    // is certain because the shell runs the two echoes one after the other.
    struct Case {
        Output output;
        QByteArray standardOutput;
        QByteArray standardError;
    } cases[] = {
        {Output::separate, "out\n", "err\n"},
        {Output::outputOnly, "out\n", ""},
        {Output::errorOnly, "", "err\n"},
        {Output::merged, "out\nerr\n", ""},
    };
    for (const Case& c : cases) {
        const auto result = shell(both, c.output);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->output, c.standardOutput) << static_cast<int>(c.output);
        EXPECT_EQ(result->error, c.standardError) << static_cast<int>(c.output);
    }
}

TEST_F(LinuxProcessesTest, standardInputFromBytesIsReadWholeAndLaunchIsToldFirst) {
    QByteArray input;
    // This makes nearly 2 MB. Since cat writes while it reads, its output has to be drained while
    // the input is still being fed, or both pipes fill and neither side moves on.
    for (int i = 0; i < 300000; ++i)
        input += QByteArray::number(i) + '\n';
    std::vector<QString> order;
    std::optional<ProcessResult> result;
    m_processes.runWithInput(
        {QStringLiteral("/bin/cat"), {}, {}, Output::outputOnly}, input,
        [&] { order.push_back(QStringLiteral("launched")); },
        [&](const ProcessResult& r) {
            order.push_back(QStringLiteral("done"));
            result = r;
        });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->output == input) << "larger than a pipe holds, and whole";
    EXPECT_EQ(order, (std::vector<QString>{"launched", "done"}));

    // Without the reset the next wait would end at once on the result of cat.
    result.reset();
    bool launched = false;
    m_processes.runWithInput(
        {QStringLiteral("/no/such/tool"), {}, {}, Output::outputOnly}, "x", [&] { launched = true; },
        [&](const ProcessResult& r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->launched);
    // Gives a launch notice that arrives after the result the time to show itself.
    runEventLoopFor(50);
    EXPECT_FALSE(launched);
}

TEST_F(LinuxProcessesTest, toolsAreFoundOnTheSearchPathByName) {
    const auto shell = m_processes.findOnSearchPath(QStringLiteral("sh"));
    ASSERT_TRUE(shell);
    EXPECT_TRUE(QFileInfo(*shell).isAbsolute());
    EXPECT_TRUE(QFileInfo(*shell).isExecutable());
    EXPECT_FALSE(m_processes.findOnSearchPath(QStringLiteral("no-such-tool-anywhere")));
    EXPECT_FALSE(m_processes.findOnSearchPath(QStringLiteral("bin/sh"))) << "a path is not a name";
    EXPECT_FALSE(m_processes.findOnSearchPath(QString()));
}

TEST_F(LinuxProcessesTest, aBackgroundedGrandchildDelaysOnlyTheReadingNotTheReaping) {
    std::optional<ProcessResult> result;
    // The shell exits right after its echo, but the sleep inherits its output, so the pipe reaches
    // its end only about a second later.
    m_processes.run({kShell, {QStringLiteral("-c"), QStringLiteral("sleep 1 & echo started")}, {}, Output::merged},
                    [&](const ProcessResult& r) { result = r; });
    // Long enough for the shell to exit, and well short of the second for which the sleep holds
    // the pipe.
    runEventLoopFor(300);
    EXPECT_EQ(zombieChildren(), 0) << "the shell has exited and must be reaped at once";
    EXPECT_FALSE(result) << "the grandchild still holds the pipe open";
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 3000));
    EXPECT_EQ(result->output, "started\n");
    EXPECT_EQ(result->exitStatus, 0);
}

TEST_F(LinuxProcessesTest, endingsAndLaunchFailuresAreReported) {
    const auto killed = shell(QStringLiteral("kill -TERM $$"), Output::merged);
    ASSERT_TRUE(killed);
    EXPECT_TRUE(killed->launched);
    // The shell signals itself. An ending by a signal is reported as 128 plus its number, so
    // SIGTERM, 15, gives 143.
    EXPECT_EQ(killed->exitStatus, 128 + 15);

    std::optional<ProcessResult> missing;
    m_processes.run({QStringLiteral("/no/such/tool"), {}, {}, Output::merged},
                    [&](const ProcessResult& r) { missing = r; });
    // The event loop has not run since the call, so a result here would mean the completion was
    // called from inside run.
    EXPECT_FALSE(missing) << "even a launch failure arrives on the main queue";
    ASSERT_TRUE(waitUntil([&] { return missing.has_value(); }));
    EXPECT_FALSE(missing->launched);
    EXPECT_FALSE(missing->launchError.isEmpty());
}

TEST_F(LinuxProcessesTest, afterStopNoCompletionArrivesAndTheChildKeepsRunning) {
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("marker"));
    bool completed = false;
    m_processes.run(
        {kShell, {QStringLiteral("-c"), QStringLiteral("sleep 0.2; touch '%1'").arg(marker)}, {}, Output::inherit},
        [&](const ProcessResult&) { completed = true; });
    // Called while the shell is still in its 0.2 second sleep, so the marker can only be made by a
    // child that outlived the stop.
    m_processes.stop();
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(marker); }, 3000));
    // The marker appears just before the shell exits; the extra time lets a completion for that
    // exit arrive, if one were sent.
    runEventLoopFor(100);
    EXPECT_FALSE(completed);
}

TEST_F(LinuxProcessesTest, aStartedChildIsReapedWhenItEndsEvenWithoutItsHandle) {
    auto started = m_processes.start({QStringLiteral("/bin/sleep"), {QStringLiteral("0.1")}, {}, {}});
    ASSERT_TRUE(started) << started.error().toStdString();
    auto child = started.value();
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(waitUntil([&] { return !child->isRunning(); }, 3000));
    // The returned handle is dropped at once, while the sleep still runs.
    m_processes.start({QStringLiteral("/bin/sleep"), {QStringLiteral("0.1")}, {}, {}});
    // Four times the length of the sleep, leaving room for the exit to be noticed and the child
    // reaped. The count that follows covers the first child too.
    runEventLoopFor(400);
    EXPECT_EQ(zombieChildren(), 0);
}

} // namespace
} // namespace tessavane::desktop
