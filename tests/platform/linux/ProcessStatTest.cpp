// Reading a process's state and start from /proc.
#include "platform/linux/proc/ProcessStat.h"
#include "platform/linux/LinuxRunningApplications.h"

#include <QCoreApplication>

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

// Fields 3 to 22 after the command name; the start time is the last.
QByteArray statLine(const QByteArray& name, char state, const QByteArray& startTicks) {
    return "4242 (" + name + ") " + QByteArray(1, state) + " 1 4242 4242 0 -1 4194560 100 0 0 0 3 1 0 0 20 0 1 0 " +
           startTicks + " 10000000 500\n";
}

TEST(ProcessStatTest, readsStateAndStartAfterTheLastParenthesis) {
    struct Case {
        const char* name;
        QByteArray line;
        std::optional<char> state;
        quint64 startTicks = 0;
    };
    const Case cases[] = {
        {"plain", statLine("sleep", 'S', "123456"), 'S', 123456},
        // A command may name itself with blanks and parentheses, which would shift every field counted naively.
        {"blanks and parentheses in the name", statLine("a (b) c) R 9", 'R', "77"), 'R', 77},
        {"zombie", statLine("gone", 'Z', "5"), 'Z', 5},
        {"too few fields", "4242 (short) S 1 2 3\n", std::nullopt},
        {"no name", "4242 short S 1 4242 4242 0 -1 4194560 100 0 0 0 3 1 0 0 20 0 1 0 5 1 2\n", std::nullopt},
        {"start not a number", statLine("x", 'S', "soon"), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto stat = ProcessStat::parse(each.line);
        ASSERT_EQ(stat.has_value(), each.state.has_value());
        if (!stat)
            continue;
        EXPECT_EQ(stat->state, *each.state);
        EXPECT_EQ(stat->startTicks, each.startTicks);
        EXPECT_EQ(stat->hasEnded(), *each.state == 'Z');
    }
}

TEST(ProcessStatTest, datesTheStartFromTheBootTime) {
    EXPECT_EQ(ProcessStat::parseBootTime("cpu  1 2 3\nintr 5\nbtime 1765900000\nprocesses 12\n"), 1765900000);
    EXPECT_EQ(ProcessStat::parseBootTime("cpu  1 2 3\n"), std::nullopt);
    EXPECT_EQ(ProcessStat::parseBootTime("btime soon\n"), std::nullopt);
    // 12345 ticks at 100 a second: 123.45 s after the boot.
    EXPECT_EQ(ProcessStat::startDate(1765900000, 12345, 100).toMSecsSinceEpoch(), 1765900000LL * 1000 + 123450);
    EXPECT_EQ(ProcessStat::startDate(1765900000, 12345, 100).timeSpec(), Qt::UTC);

    // This very process started before now, and after the machine booted; a process that does not exist has no date.
    const auto own = ProcessStat::launchDate(QCoreApplication::applicationPid());
    ASSERT_TRUE(own.has_value());
    EXPECT_LE(*own, QDateTime::currentDateTimeUtc().addSecs(1));
    EXPECT_GT(*own, QDateTime::currentDateTimeUtc().addDays(-3650));
    EXPECT_EQ(ProcessStat::read(QCoreApplication::applicationPid())->state, 'R');
    EXPECT_EQ(ProcessStat::launchDate(0), std::nullopt);
    EXPECT_EQ(ProcessStat::launchDate(0x7FFFFFFF), std::nullopt);
}

// A child that has exited but is not collected yet is a zombie: its number still answers, yet it has quit.
TEST(ProcessStatTest, aZombieOrAnotherStartHasTerminated) {
    LinuxRunningApplications runningApplications;
    platform::RunningApplication own = runningApplications.thisApplication();
    ASSERT_TRUE(own.launchDate.has_value());
    EXPECT_FALSE(runningApplications.hasTerminated(own));
    own.launchDate = own.launchDate->addSecs(-60);
    EXPECT_TRUE(runningApplications.hasTerminated(own)) << "another process under the same number";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    QElapsedTimer waited;
    waited.start();
    while (ProcessStat::read(child).value_or(ProcessStat{}).state != 'Z' && waited.elapsed() < 5000)
        QThread::msleep(5);
    platform::RunningApplication zombie;
    zombie.processIdentifier = child;
    EXPECT_TRUE(runningApplications.hasTerminated(zombie));
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(runningApplications.hasTerminated(zombie)) << "gone";
}

} // namespace
} // namespace tessavane::desktop
