/*
 * Drives the tour's page navigation without any window, by calling its buttons' methods and noting
 * which callbacks run. A navigation takes the page count, a starting index and up to three
 * optional callbacks. advance and goBack move the index, and on the last page advance ends the
 * tour instead of moving. The shared Calls recorder keeps the callbacks' names in order, so a test
 * can tell both which one ran and that no second one followed.
 */
#include "core/tour/TourNavigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessavane {
namespace {

// Which callbacks ran, in order.
struct Calls {
    std::vector<std::string> made;

    // The lambdas hold a pointer to this recorder, so it has to outlive the navigation and stay
    // where it is. A callback that is not asked for is left empty, which is how the navigation
    // sees that it was not given.
    TourNavigation::Callbacks callbacks(bool finish, bool close, bool dismiss = true) {
        TourNavigation::Callbacks callbacks;
        if (finish)
            callbacks.onFinish = [this] { made.push_back("finish"); };
        if (close)
            callbacks.onClose = [this] { made.push_back("close"); };
        if (dismiss)
            callbacks.dismiss = [this] { made.push_back("dismiss"); };
        return callbacks;
    }
};

TEST(TourNavigationTest, EndingCallsTheFirstCallbackGivenAndCloseNeverFinishes) {
    struct Case {
        bool finish;
        bool close;
        std::vector<std::string> onAdvance;
        std::vector<std::string> onClose;
    };
    // Continue tries finish, then close, then dismiss; closing tries close, then dismiss. The
    // third row shows the difference: with only finish given, closing falls through to dismiss.
    const Case cases[] = {
        {true, true, {"finish"}, {"close"}},
        {false, true, {"close"}, {"close"}},
        {true, false, {"finish"}, {"dismiss"}},
        {false, false, {"dismiss"}, {"dismiss"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finish " << c.finish << ", close " << c.close);
        Calls calls;
        TourNavigation last(3, 2, calls.callbacks(c.finish, c.close));
        last.advance();
        EXPECT_EQ(calls.made, c.onAdvance) << "continue on the last page";
        EXPECT_EQ(last.currentIndex(), 2);
        // Cleared so that the second check sees only what closeTour adds.
        calls.made.clear();
        last.closeTour();
        EXPECT_EQ(calls.made, c.onClose) << "close on the last page";
    }
}

TEST(TourNavigationTest, MovesOnePageAtATimeWithinThePages) {
    Calls calls;
    TourNavigation navigation(3, 0, calls.callbacks(true, true));
    std::vector<int> previous;
    navigation.setIndexObserver([&](int index) { previous.push_back(index); });
    EXPECT_FALSE(navigation.showsBackButton());
    navigation.goBack();
    EXPECT_EQ(navigation.currentIndex(), 0) << "back on the first page stays";
    EXPECT_TRUE(previous.empty()) << "and changes nothing";
    navigation.advance();
    navigation.advance();
    EXPECT_EQ(navigation.currentIndex(), 2);
    EXPECT_TRUE(navigation.isLastPage());
    EXPECT_TRUE(navigation.showsBackButton());
    navigation.goBack();
    EXPECT_EQ(navigation.currentIndex(), 1);
    // The observer receives the index being left, not the new one: the moves 0 to 1, 1 to 2 and 2
    // to 1 report 0, 1 and 2.
    EXPECT_EQ(previous, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(calls.made.empty());
}

TEST(TourNavigationTest, AOnePageTourFinishesAtOnce) {
    Calls calls;
    TourNavigation navigation(1, 0, calls.callbacks(true, true));
    EXPECT_TRUE(navigation.isLastPage());
    EXPECT_FALSE(navigation.showsBackButton());
    navigation.advance();
    EXPECT_EQ(calls.made, std::vector<std::string>{"finish"});
}

TEST(TourNavigationTest, TheStartingPageIsKeptWithinThePages) {
    Calls calls;
    EXPECT_EQ(TourNavigation(5, 9, calls.callbacks(true, true)).currentIndex(), 4);
    EXPECT_EQ(TourNavigation(5, -3, calls.callbacks(true, true)).currentIndex(), 0);
    // With no pages the index is 0 although no such page exists, so advance must not treat it as a
    // last page and finish.
    TourNavigation empty(0, 2, calls.callbacks(true, true));
    EXPECT_EQ(empty.currentIndex(), 0);
    empty.advance();
    empty.goBack();
    EXPECT_EQ(empty.currentIndex(), 0);
    EXPECT_TRUE(calls.made.empty()) << "no pages, no buttons";
}

} // namespace
} // namespace tessavane
