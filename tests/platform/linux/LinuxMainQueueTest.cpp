#include "platform/linux/LinuxMainQueue.h"
#include "EventLoopWaits.h"
#include "platform/linux/LinuxBackgroundQueue.h"
#include "platform/linux/LinuxClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace tessavane::desktop {
namespace {

using testing::waitUntil;

class LinuxMainQueueTest : public ::testing::Test {
protected:
    LinuxClock m_clock;
    LinuxMainQueue m_queue{m_clock};
    LinuxBackgroundQueue m_background{m_queue};
};

TEST_F(LinuxMainQueueTest, postRunsLaterAndInOrder) {
    std::vector<int> ran;
    m_queue.post([&] {
        ran.push_back(1);
        m_queue.post([&] { ran.push_back(4); });
    });
    m_queue.post([&] { ran.push_back(2); });
    m_queue.post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty()) << "post never runs work inline";

    ASSERT_TRUE(waitUntil([&] { return ran.size() == 4; }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LinuxMainQueueTest, delayedWorkWaitsForItsDelayUnlessCancelled) {
    const double start = m_clock.continuousSeconds();
    bool cancelledRan = false;
    double preciseAt = -1;
    double coarseAt = -1;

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
    std::atomic<bool> backgroundOnMain{true};
    std::atomic<bool> resultOnMain{false};
    std::atomic<bool> delayedOnMain{false};
    std::atomic<bool> cancelledRan{false};
    std::atomic<int> delivered{0};

    m_background.run([&] {
        backgroundOnMain = m_queue.isMainThread();
        m_queue.post([&] {
            resultOnMain = m_queue.isMainThread();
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
    testing::runEventLoopFor(50);
    EXPECT_FALSE(cancelledRan);
}

} // namespace
} // namespace tessavane::desktop
