/*
 * Pins down how Published hands values to its observers: directly inside the assignment, or later
 * through the main queue when onMainQueue is set. Most tests collect what arrives and compare the
 * whole sequence, while the last two cover lifetime and cancelling, where a subscription outlives
 * its property or ends during a notification.
 */
#include "core/common/Published.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

class PublishedTest : public test::SimTest {};

TEST_F(PublishedTest, EveryAssignmentNotifiesEvenAnEqualValue) {
    Published<int> value(sim().mainQueue(), 1);
    std::vector<int> seen;
    auto s = value.subscribe([&](int v) { seen.push_back(v); });
    // Subscribing has already delivered the first 1; this equal assignment delivers the second.
    value.set(1);
    value.set(2);
    value.modify([](int& v) { v += 10; });
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 12}));
}

TEST_F(PublishedTest, SkipCurrentAndCancel) {
    Published<int> value(sim().mainQueue(), 1);
    std::vector<int> seen;
    auto s = value.subscribe([&](int v) { seen.push_back(v); }, {.skipCurrent = true});
    value.set(2);
    s.cancel();
    value.set(3);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST_F(PublishedTest, MainQueueDeliveryCarriesEachValueAndStopsWhenCancelled) {
    Published<int> value(sim().mainQueue(), 1);
    std::vector<int> seen;
    auto s = value.subscribe([&](int v) { seen.push_back(v); }, {.skipCurrent = true, .onMainQueue = true});
    value.set(2);
    value.set(3);
    EXPECT_TRUE(seen.empty());
    sim().mainQueue().runUntilIdle();
    // Each queued delivery carries its own value; reading the property on delivery would have
    // given 3 twice.
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    value.set(4);
    // The 4 is already queued here, so cancelling also has to stop deliveries that are waiting.
    s.cancel();
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST_F(PublishedTest, SubscriptionOutlivingThePropertyIsHarmless) {
    platform::Subscription s;
    int calls = 0;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> observerAlive = token;
    {
        Published<int> value(sim().mainQueue());
        // Moving the token leaves the observer as its sole owner, so the weak pointer expires
        // exactly when the last copy of the observer is destroyed.
        s = value.subscribe([&calls, token = std::move(token)](int) { ++calls; },
                            {.skipCurrent = true, .onMainQueue = true});
        value.set(7); // a delivery still on the queue when the property goes
    }
    ASSERT_TRUE(s.isActive());
    s.cancel();
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(observerAlive.expired()) << "the pending delivery still holds the observer";
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(calls, 0) << "a delivery cancelled before its turn is dropped";
    EXPECT_TRUE(observerAlive.expired()) << "nothing keeps the observer once both are gone";
}

TEST_F(PublishedTest, AnObserverMayCancelAnotherWhileBeingCalled) {
    Published<int> value(sim().mainQueue());
    // Declared before the first observer, which refers to it and is subscribed before it is
    // assigned.
    platform::Subscription second;
    int secondCalls = 0;
    auto first = value.subscribe([&](int) { second.cancel(); }, {.skipCurrent = true});
    second = value.subscribe([&](int) { ++secondCalls; }, {.skipCurrent = true});
    // The first observer runs first and cancels the second within the same notification, so the
    // second must be skipped although it was subscribed when the assignment began.
    value.set(5);
    EXPECT_EQ(secondCalls, 0);
}

} // namespace
} // namespace tessavane
