#include "platform/sim/SimRealTimeDriver.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tessavane::sim {
namespace {

// Runs the event loop until the condition holds or the time is up; returns the condition.
bool runEventLoopUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 5000) {
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (!condition() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

void runEventLoopFor(int milliseconds) {
    runEventLoopUntil([] { return false; }, milliseconds);
}

TEST(SimRealTimeDriver, SleepsAtRestAndWakesForPostedAndDelayedWork) {
    SimPlatform sim;
    bool early = false;
    sim.mainQueue().post([&] { early = true; });
    SimRealTimeDriver driver(sim);
    ASSERT_TRUE(runEventLoopUntil([&] { return early; })) << "work posted before the driver existed";

    const int settled = driver.wakeCount();
    runEventLoopFor(250);
    EXPECT_EQ(driver.wakeCount(), settled) << "no wake-ups while nothing is due";

    // The delay counts from the post, however long the simulation slept before it.
    QElapsedTimer real;
    real.start();
    qint64 delayedAfterMs = -1;
    bool posted = false;
    bool cancelledRan = false;
    sim.mainQueue().postAfter(0.05, 0, [&] { delayedAfterMs = real.elapsed(); });
    sim.mainQueue().postAfter(0.01, 0, [&] { cancelledRan = true; }).cancel();
    sim.mainQueue().post([&] { posted = true; });
    ASSERT_TRUE(runEventLoopUntil([&] { return posted && delayedAfterMs >= 0; }));
    EXPECT_GE(delayedAfterMs, 50);
    EXPECT_FALSE(cancelledRan);
    // One wake for the posts, one for the delayed item; a cancelled item wakes nothing.
    EXPECT_LE(driver.wakeCount() - settled, 3);

    const int afterDelayed = driver.wakeCount();
    runEventLoopFor(150);
    EXPECT_EQ(driver.wakeCount(), afterDelayed);
}

TEST(SimRealTimeDriver, BackgroundWorkIsDrainedAndItsResultDeliveredOnTheMainQueue) {
    SimPlatform sim;
    SimRealTimeDriver driver(sim);
    bool backgroundOnMain = true;
    bool resultOnMain = false;
    bool delivered = false;
    sim.backgroundQueue().run([&] {
        backgroundOnMain = sim.mainQueue().isMainThread();
        // Work the result queues in turn is drained within the same wake.
        sim.mainQueue().post([&] {
            sim.backgroundQueue().run([&] {
                sim.mainQueue().post([&] {
                    resultOnMain = sim.mainQueue().isMainThread();
                    delivered = true;
                });
            });
        });
    });
    ASSERT_TRUE(runEventLoopUntil([&] { return delivered; }));
    EXPECT_FALSE(backgroundOnMain);
    EXPECT_TRUE(resultOnMain);
    EXPECT_EQ(driver.wakeCount(), 1);
    EXPECT_EQ(sim.backgroundQueue().pendingCount(), 0);
}

} // namespace
} // namespace tessavane::sim
