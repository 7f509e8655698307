#include "core/common/Published.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

class PublishedTest : public test::SimTest {};

TEST_F(PublishedTest, EveryAssignmentNotifiesEvenAnEqualValue) {
    Published<int> value(sim().mainQueue(), 1);
    std::vector<int> seen;
    auto s = value.subscribe([&](int v) { seen.push_back(v); });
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
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    value.set(4);
    s.cancel();
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST_F(PublishedTest, SubscriptionOutlivingThePropertyIsHarmless) {
    platform::Subscription s;
    {
        Published<int> value(sim().mainQueue());
        s = value.subscribe([](int) {});
    }
    s.cancel();
    SUCCEED();
}

TEST_F(PublishedTest, AnObserverMayCancelAnotherWhileBeingCalled) {
    Published<int> value(sim().mainQueue());
    platform::Subscription second;
    int secondCalls = 0;
    auto first = value.subscribe([&](int) { second.cancel(); }, {.skipCurrent = true});
    second = value.subscribe([&](int) { ++secondCalls; }, {.skipCurrent = true});
    value.set(5);
    EXPECT_EQ(secondCalls, 0);
}

} // namespace
} // namespace tessavane
