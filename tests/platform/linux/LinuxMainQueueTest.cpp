/*
 * Exercises the main queue on the thread that runs the tests, against the event loop there. Posted
 * and delayed work waits until `waitUntil` or `runEventLoopFor` turns that loop, so a check made
 * before either call sees nothing run yet; `recheckDeadlines` is the exception and runs overdue
 * work before it returns. The fixture tests measure real delays with the system's clock, while the
 * wake tests use a clock that can be pushed ahead of the timers.
 */
#include "platform/linux/LinuxMainQueue.h"
#include "platform/linux/LinuxBackgroundQueue.h"
#include "platform/linux/LinuxClock.h"
#include "support/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <vector>

namespace tessavane::desktop {
namespace {

using testing::waitUntil;

class LinuxMainQueueTest : public ::testing::Test {
protected:
    // Declaration order matters: the queue is built from the clock and the background queue from
    // the main queue, and destruction runs in reverse.
    LinuxClock m_clock;
    LinuxMainQueue m_queue{m_clock};
    LinuxBackgroundQueue m_background{m_queue};
};

TEST_F(LinuxMainQueueTest, postRunsLaterAndInOrder) {
    std::vector<int> ran;
    m_queue.post([&] {
        ran.push_back(1);
        // Posted while 1 is running, when 2 and 3 are already waiting, so it lands behind them and
        // gives 1, 2, 3, 4.
        m_queue.post([&] { ran.push_back(4); });
    });
    m_queue.post([&] { ran.push_back(2); });
    m_queue.post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty()) << "post never runs work inline";

    ASSERT_TRUE(waitUntil([&] { return ran.size() == 4; }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LinuxMainQueueTest, delayedWorkWaitsForItsDelayUnlessCancelled) {
    // Read before anything is posted, so time lost in between can only lengthen the measured
    // delays, not make work look early.
    const double start = m_clock.continuousSeconds();
    bool cancelledRan = false;
    double preciseAt = -1;
    double coarseAt = -1;

    // Its 0.02 s would be long past once the 0.25 s work has run, so a flag still false then shows
    // that the cancel held.
    m_queue.postAfter(0.02, 0, [&] { cancelledRan = true; }).cancel();
    m_queue.postAfter(0.08, 0, [&] { preciseAt = m_clock.continuousSeconds(); });
    // A generous tolerance lets the timer be coarse, but it must still not run early.
    m_queue.postAfter(0.25, 1.0, [&] { coarseAt = m_clock.continuousSeconds(); });

    ASSERT_TRUE(waitUntil([&] { return preciseAt >= 0 && coarseAt >= 0; }));
    EXPECT_GE(preciseAt - start, 0.08);
    EXPECT_GE(coarseAt - start, 0.25);
    EXPECT_FALSE(cancelledRan);
}

TEST_F(LinuxMainQueueTest, backgroundWorkRunsOffTheMainThreadAndReturnsThroughTheMainQueue) {
    EXPECT_TRUE(m_queue.isMainThread());
    // Each flag starts at the value the test rejects, so work that never ran cannot pass.
    std::atomic<bool> backgroundOnMain{true};
    std::atomic<bool> resultOnMain{false};
    std::atomic<bool> delayedOnMain{false};
    std::atomic<bool> cancelledRan{false};
    std::atomic<int> delivered{0};

    m_background.run([&] {
        backgroundOnMain = m_queue.isMainThread();
        m_queue.post([&] {
            resultOnMain = m_queue.isMainThread();
            // Counted after the flag is stored: once `delivered` reads 2, both results are in
            // place.
            ++delivered;
        });
        m_queue.postAfter(0.01, 0, [&] {
            delayedOnMain = m_queue.isMainThread();
            ++delivered;
        });
        m_queue.postAfter(0.01, 0, [&] { cancelledRan = true; }).cancel();
    });

    ASSERT_TRUE(waitUntil([&] { return delivered == 2; }));
    EXPECT_FALSE(backgroundOnMain);
    EXPECT_TRUE(resultOnMain);
    EXPECT_TRUE(delayedOnMain);
    // The wait above can end before the cancelled work's 0.01 s is up, so the loop turns a while
    // longer to give it the chance to run wrongly.
    testing::runEventLoopFor(50);
    EXPECT_FALSE(cancelledRan);
}

// The system's continuous clock, plus a jump that stands for time spent asleep: Qt's timers never see it.
class SleepingClock final : public platform::Clock {
public:
    double continuousSeconds() const override { return m_system.continuousSeconds() + m_slept; }
    QDateTime now() const override { return m_system.now(); }
    QTimeZone timeZone() const override { return m_system.timeZone(); }
    // Moves only the reading; a queue using this clock learns of the jump through
    // `recheckDeadlines`.
    void sleep(double seconds) { m_slept += seconds; }

private:
    LinuxClock m_system;
    double m_slept = 0;
};

TEST(LinuxMainQueueWake, wakeRunsWorkWhoseDeadlinePassedInDeadlineOrderAndWaitsOutTheRest) {
    SleepingClock clock;
    LinuxMainQueue queue(clock);
    std::vector<QString> ran;
    // Posted out of order on purpose: deadlines 30, 10 and 20 must run as 10, 20, 30, whatever
    // their tolerances.
    queue.postAfter(30, 6, [&] { ran.push_back("overlay hide"); });
    queue.postAfter(10, 2, [&] { ran.push_back("delayed fire"); });
    platform::TaskHandle cancelledByEarlierWork = queue.postAfter(40, 0, [&] { ran.push_back("cancelled by work"); });
    queue.postAfter(20, 0, [&] {
        ran.push_back("cancels");
        // At the wake the work due at 40 is overdue too, so this cancel must still count within
        // the same pass over the deadlines.
        cancelledByEarlierWork.cancel();
    });
    queue.postAfter(25, 0, [&] { ran.push_back("cancelled"); }).cancel();
    // Due 50 ms after the wake on the continuous clock, not 50 s after on the monotonic one.
    queue.postAfter(50.05, 0, [&] { ran.push_back("after wake"); });

    clock.sleep(50);
    EXPECT_TRUE(ran.empty()) << "nothing runs before the wake is announced";
    queue.recheckDeadlines();
    EXPECT_EQ(ran, (std::vector<QString>{"delayed fire", "cancels", "overlay hide"}));

    ASSERT_TRUE(waitUntil([&] { return ran.size() == 4; }, 2000));
    EXPECT_EQ(ran.back(), "after wake");
    queue.recheckDeadlines(); // a second wake finds nothing left
    EXPECT_EQ(ran.size(), 4u);
}

TEST(LinuxMainQueueWake, wakeWithNothingDueChangesNothingAndWorkPostedThenStillRuns) {
    SleepingClock clock;
    LinuxMainQueue queue(clock);
    bool early = false;
    bool late = false;
    queue.postAfter(0.02, 0, [&] { early = true; });
    queue.postAfter(3600, 0, [&] { late = true; });
    // The clock has not jumped, so both deadlines lie ahead and the recheck must leave them
    // standing.
    queue.recheckDeadlines();
    EXPECT_FALSE(early);
    ASSERT_TRUE(waitUntil([&] { return early; }, 2000));
    EXPECT_FALSE(late);
}

TEST_F(LinuxMainQueueTest, repeatingWorkRunsEveryIntervalUntilCancelled) {
    const double start = m_clock.continuousSeconds();
    std::vector<double> runs;
    const platform::TaskHandle handle =
        m_queue.postRepeating(0.02, 0.0, [&] { runs.push_back(m_clock.continuousSeconds() - start); });
    ASSERT_TRUE(waitUntil([&] { return runs.size() >= 3; }));
    handle.cancel();
    // The wait may end with more than three runs, so the count is taken after the cancel and
    // compared with itself later.
    const auto counted = runs.size();
    testing::runEventLoopFor(60);
    EXPECT_EQ(runs.size(), counted);
    // Run `i` is due `i + 1` intervals after the start, less 1 ms of leeway: the third no earlier
    // than 0.06 - 0.001 = 0.059 s.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_GE(runs[i], 0.02 * static_cast<double>(i + 1) - 0.001) << "run " << i;
}

} // namespace
} // namespace tessavane::desktop
