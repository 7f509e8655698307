// Ends of watched processes, through a descriptor each up to the budget and by the shared check past it.
#include "platform/linux/proc/ProcessExitWatcher.h"
#include "support/EventLoopWaits.h"
#include "support/IdleChildren.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

using test::IdleChildren;
using testing::waitUntil;

// How often the calling thread has given up the processor to wait: once per wake-up of an idle event loop.
long waitsOfThisThread() {
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLong();
    return -1;
}

// Runs while the process is not a zombie, as the running applications' check says.
bool runsStill(const platform::RunningApplication& application) {
    siginfo_t info{};
    info.si_pid = 0;
    ::waitid(P_PID, static_cast<id_t>(application.processIdentifier), &info, WEXITED | WNOHANG | WNOWAIT);
    return info.si_pid == 0;
}

TEST(ProcessExitWatcher, PastTheBudgetProcessesAreCheckedWithoutADescriptorAndEachEndIsToldOnce) {
    IdleChildren children(4);
    std::vector<qint64> ended;
    ProcessExitWatcher watcher(
        [&](const platform::RunningApplication& application) {
            EXPECT_TRUE(application.terminated);
            ended.push_back(application.processIdentifier);
        },
        runsStill, 2);
    for (int index = 0; index < 4; ++index)
        watcher.watch(children.application(index));
    watcher.watch(children.application(3));
    EXPECT_EQ(watcher.count(), 4u);
    EXPECT_EQ(watcher.polledCount(), 2u);

    // One with a descriptor is told by the event loop alone; one past the budget at the next check.
    children.end(0);
    children.end(3);
    EXPECT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_EQ(ended, std::vector<qint64>{children.application(0).processIdentifier});
    watcher.checkPolled();
    EXPECT_EQ(ended, (std::vector<qint64>{children.application(0).processIdentifier,
                                          children.application(3).processIdentifier}));
    watcher.checkPolled();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(watcher.count(), 2u);
    EXPECT_EQ(watcher.polledCount(), 1u);

    // An ended process is not taken on, with the budget spent or not.
    IdleChildren later(1);
    later.end(0);
    watcher.watch(later.application(0));
    EXPECT_EQ(watcher.count(), 2u);
}

TEST(ProcessExitWatcher, PastTheBudgetNothingRunsAtRest) {
    IdleChildren children(4);
    std::vector<qint64> ended;
    ProcessExitWatcher watcher(
        [&](const platform::RunningApplication& application) { ended.push_back(application.processIdentifier); },
        runsStill, 1);
    for (int index = 0; index < 4; ++index)
        watcher.watch(children.application(index));
    ASSERT_EQ(watcher.polledCount(), 3u);
    children.end(2);

    // Three seconds of an idle event loop wake it for the test's own timer alone (a wait may be cut in two).
    const long before = waitsOfThisThread();
    ASSERT_GE(before, 0);
    QEventLoop rest;
    QTimer::singleShot(3000, &rest, &QEventLoop::quit);
    rest.exec();
    EXPECT_LE(waitsOfThisThread() - before, 2);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(watcher.followsUp());

    // Listing the applications checks them.
    watcher.checkPolled();
    EXPECT_EQ(ended, std::vector<qint64>{children.application(2).processIdentifier});
}

TEST(ProcessExitWatcher, WithoutADescriptorAProcessIsCheckedWhenItsWindowsGoAndFollowedWhileItStillRuns) {
    IdleChildren children(4);
    std::vector<qint64> ended;
    ProcessExitWatcher watcher(
        [&](const platform::RunningApplication& application) { ended.push_back(application.processIdentifier); },
        runsStill, 0);
    for (int index = 0; index < 4; ++index)
        watcher.watch(children.application(index));
    ASSERT_EQ(watcher.polledCount(), 4u);
    const auto pid = [&](int index) { return children.application(index).processIdentifier; };
    watcher.noteWindows(pid(0), {10, 11});
    watcher.noteWindows(pid(1), {20});
    watcher.noteWindows(pid(2), {30});
    // The fourth was never listed with windows (activated only): it is checked at every change.

    // One of its windows is still listed: not checked.
    children.end(0);
    watcher.clientWindowsChanged({11, 20, 30});
    EXPECT_TRUE(ended.empty());
    watcher.clientWindowsChanged({20, 30, 40});
    EXPECT_EQ(ended, std::vector<qint64>{pid(0)});

    // Its window goes first, the process a moment later: a later check tells it.
    watcher.clientWindowsChanged({30, 40});
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(watcher.followsUp());
    children.end(1);
    children.end(3);
    EXPECT_TRUE(waitUntil([&] { return ended.size() == 2; }, 3000));
    EXPECT_EQ(ended.back(), pid(1));
    EXPECT_FALSE(watcher.followsUp());
    watcher.clientWindowsChanged({30});
    EXPECT_EQ(ended.back(), pid(3));
    EXPECT_EQ(watcher.polledCount(), 1u);
}

TEST(ProcessExitWatcher, WithoutDescriptorsLeftEveryProcessIsStillWatched) {
    IdleChildren children(3);
    std::set<qint64> ended;
    ProcessExitWatcher watcher(
        [&](const platform::RunningApplication& application) { ended.insert(application.processIdentifier); },
        runsStill, 100);
    // The process may open no more files than it has open now: the budget is not reached, yet no descriptor comes.
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    const int highest = ::dup(0);
    ::close(highest);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(highest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    for (int index = 0; index < 3; ++index)
        watcher.watch(children.application(index));
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(watcher.count(), 3u);
    EXPECT_EQ(watcher.polledCount(), 3u);

    children.end(1);
    watcher.checkPolled();
    EXPECT_EQ(ended, std::set<qint64>{children.application(1).processIdentifier});
}

} // namespace
} // namespace tessavane::desktop
