/*
 * Checks how a background queue hands work to another thread and its completion back to the main
 * queue, and how stopping or destroying the queue cuts that path. Work and completion are lambdas
 * that write into the test's own locals, so each case reads the outcome there. Completions arrive
 * only while the main thread turns its event loop, which is why the cases wait through waitUntil
 * or runEventLoopFor instead of sleeping.
 */
#include "platform/linux/LinuxBackgroundQueue.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "support/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSemaphore>

#include <atomic>
#include <memory>

namespace tessavane::desktop {
namespace {

using testing::runEventLoopFor;
using testing::waitUntil;

class LinuxBackgroundQueueTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the background queue ends before the main queue
    // it was given, and that before its clock.
    LinuxClock m_clock;
    LinuxMainQueue m_queue{m_clock};
    LinuxBackgroundQueue m_background{m_queue};
};

TEST_F(LinuxBackgroundQueueTest, completionRunsOnTheMainQueueAfterTheWork) {
    // Starts as the opposite of what is expected, so the check cannot pass unless the work really
    // wrote it. It is atomic because another thread does the writing.
    std::atomic<bool> workOnMain{true};
    bool completionOnMain = false;
    bool workDoneFirst = false;
    std::atomic<bool> workDone{false};
    bool completed = false;
    m_background.run(
        [&] {
            workOnMain = m_queue.isMainThread();
            workDone = true;
        },
        [&] {
            completionOnMain = m_queue.isMainThread();
            // The order is recorded at the moment the completion runs; reading workDone after the
            // wait could not tell which came first.
            workDoneFirst = workDone;
            completed = true;
        });
    ASSERT_TRUE(waitUntil([&] { return completed; }));
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(completionOnMain);
    EXPECT_TRUE(workDoneFirst);
}

TEST_F(LinuxBackgroundQueueTest, afterStopNothingStartsAndNoCompletionArrives) {
    QSemaphore release;
    std::atomic<bool> started{false};
    bool completed = false;
    m_background.run(
        [&] {
            started = true;
            release.acquire();
        },
        [&] { completed = true; });
    // Without this wait the stop could come before the work began, and the case would not cover
    // work that is already running.
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    m_background.stop();
    std::atomic<bool> lateRan{false};
    m_background.run([&] { lateRan = true; }, [&] { completed = true; });
    release.release();
    // An absence cannot be waited for, so the loop turns for a while to give a wrongly delivered
    // completion the chance to run.
    runEventLoopFor(100);
    EXPECT_FALSE(completed) << "the completion of work still running at the stop is dropped";
    EXPECT_FALSE(lateRan) << "work handed in after the stop never runs";
}

// Quitting lets go of work that does not end in time: the work runs on, but the queue's end is not held up by it.
TEST(LinuxBackgroundQueueQuitTest, TheQueueEndsWithinItsWaitWhateverWorkStillRuns) {
    LinuxClock clock;
    LinuxMainQueue queue{clock};
    QSemaphore release;
    QSemaphore finished;
    std::atomic<bool> started{false};
    // Held by pointer so that reset() runs the destructor at a chosen moment and its duration can
    // be measured.
    auto background = std::make_unique<LinuxBackgroundQueue>(queue);
    background->run([&] {
        started = true;
        release.acquire();
        finished.release();
    });
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    QElapsedTimer ending;
    ending.start();
    background.reset();
    // The wait itself, with room for a loaded machine; the work would have held it up until released.
    EXPECT_GE(ending.elapsed(), LinuxBackgroundQueue::kQuitWaitMilliseconds - 5);
    EXPECT_LT(ending.elapsed(), 150 + LinuxBackgroundQueue::kQuitWaitMilliseconds);
    release.release();
    // Waiting here also keeps the semaphores alive until the work has used them for the last time.
    EXPECT_TRUE(finished.tryAcquire(1, 5000)) << "the work ran on to its end";
}

} // namespace
} // namespace tessavane::desktop
