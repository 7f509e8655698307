/*
 * Checks how trigger rectangles follow from the display frames and the two sensitivities, which
 * positions count as usable, and what drops the cached results. The tests build action sets in
 * memory, hand them to one HitTargets wired to the simulated screens and the shared hot corner
 * manager, and compare exact rectangles in coordinates whose y grows upwards. No engine is
 * started, so once the frames are cached a test has to announce a change of displays itself.
 */
#include "core/engine/HitTargets.h"
#include "core/config/SystemHotCornersManager.h"
#include "support/Builders.h"
#include "support/SimTest.h"

#include <cmath>
#include <limits>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;

class HitTargetsTest : public test::SimTest {
protected:
    HitTargets& hits() { return m_hits; }

    static ActionSet setWith(const QString& id, std::initializer_list<C> positions) {
        ActionSet set = test::makeSet(id);
        for (C p : positions)
            set.assignment(p) = {QStringLiteral("openWebsite"), QStringLiteral("https://x.test")};
        return set;
    }

    // Takes the n-th target with this position as the one on display n, which holds only while
    // targets() lists one display after another. A position without a target gives a null
    // rectangle.
    QRectF rectOf(const ActionSet& set, C position, size_t display = 0) {
        size_t seen = 0;
        for (const auto& t : hits().targets(set))
            if (t.corner == position && seen++ == display)
                return t.hitZone;
        return {};
    }

    void occupy(const char* key) {
        sim().preferenceDomains().setValue("com.apple.dock", key, 4);
        SystemHotCornersManager::shared().refresh();
    }

private:
    HitTargets m_hits{sim().screens(), SystemHotCornersManager::shared()};
};

TEST_F(HitTargetsTest, RectanglesFollowTheSensitivities) {
    const ActionSet set = setWith("s", {C::topLeft, C::left, C::top, C::bottomRight});
    // At the starting sensitivity a corner square reaches 35 points each way, so the corner at (0,
    // 900) gives x from -35 to 35 and y from 865 to 935.
    EXPECT_EQ(rectOf(set, C::topLeft), QRectF(-35, 865, 70, 70));
    EXPECT_EQ(rectOf(set, C::bottomRight), QRectF(1405, -35, 70, 70));
    EXPECT_EQ(rectOf(set, C::top), QRectF(370, 865, 700, 70));

    // Corner 3 gives a half side of 15, and zone 8 a strip 800 long and 80 thick, centred on its
    // edge: the top one starts at 720 - 400 = 320.
    hits().setSensitivities(3, 8);
    EXPECT_EQ(rectOf(set, C::topLeft), QRectF(-15, 885, 30, 30));
    EXPECT_EQ(rectOf(set, C::left), QRectF(-40, 50, 80, 800));
    EXPECT_EQ(rectOf(set, C::top), QRectF(320, 860, 800, 80));
    EXPECT_EQ(hits().targets(set).size(), 4u);
}

TEST_F(HitTargetsTest, EveryDisplayGetsItsOwnRectanglesInDisplayOrder) {
    const ActionSet set = setWith("s", {C::topLeft, C::topRight});
    sim().screens().setScreens({{"a", QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
                                {"b", QRectF(1440, 0, 1920, 900), QRectF(1440, 0, 1920, 875)}});
    const auto& targets = hits().targets(set);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].corner, C::topLeft);
    EXPECT_EQ(targets[1].corner, C::topRight);
    // The second display's top left corner is the point (1440, 900), which is also the first
    // display's top right, so both yield the same rectangle.
    EXPECT_EQ(targets[2].hitZone, QRectF(1405, 865, 70, 70));
    EXPECT_TRUE(rectOf(set, C::topRight, 0).intersects(rectOf(set, C::topLeft, 1)));
}

TEST_F(HitTargetsTest, WhichPositionsAreUsable) {
    ActionSet set = setWith("s", {C::topLeft, C::topRight});
    set.zones.right.actionID = QStringLiteral("noSuchAction");
    set.zones.left.actionID = QStringLiteral("doNothing");
    occupy("wvous-tr-corner");
    struct Case {
        C position;
        bool usable;
    };
    // The top right is lost to the system's hot corner, the left zone to its "doNothing" action,
    // and the bottom has no action at all.
    for (const Case& c : {Case{C::topLeft, true}, Case{C::right, true}, Case{C::topRight, false}, Case{C::left, false},
                          Case{C::bottom, false}})
        EXPECT_EQ(hits().isUsable(set, c.position), c.usable) << toText(c.position).toStdString();
    hits().clear();
    EXPECT_EQ(hits().targets(set).size(), 2u) << "an unknown action still gets its rectangle";
    EXPECT_TRUE(hits().targets(test::makeSet("empty")).empty());
}

TEST_F(HitTargetsTest, RectangleContainment) {
    const QRectF r(0, 0, 10, 10);
    EXPECT_TRUE(rectContains(r, {0, 0})) << "left and bottom edges are in";
    EXPECT_TRUE(rectContains(r, {9.99, 9.99}));
    EXPECT_FALSE(rectContains(r, {10, 5})) << "the right edge is out";
    EXPECT_FALSE(rectContains(r, {5, 10})) << "the top edge is out";
    EXPECT_FALSE(rectContains(QRectF(0, 0, 0, 10), {0, 5})) << "an empty rectangle holds nothing";
}

TEST_F(HitTargetsTest, WhatDropsWhichCache) {
    ActionSet set = setWith("s", {C::topLeft});
    const std::vector<const ActionSet*> sets{&set};
    int asked = 0;
    auto zones = [&] {
        return hits().allZones([&] {
            ++asked;
            return sets;
        });
    };
    const QRectF before(-35, 865, 70, 70);
    EXPECT_EQ(zones(), std::vector<QRectF>{before});
    EXPECT_EQ(zones(), std::vector<QRectF>{before});
    EXPECT_EQ(asked, 1) << "the sets are asked for only when nothing is cached";

    sim().screens().setScreens({{"a", QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}});
    // 7 and 7 are the values already in force, so this call must not drop anything.
    hits().setSensitivities(7, 7);
    zones();
    EXPECT_EQ(asked, 1) << "the same sensitivities keep every cache";
    EXPECT_EQ(rectOf(set, C::topLeft), before) << "the frames stay until the displays are said to change";

    hits().forgetAllZones();
    zones();
    EXPECT_EQ(asked, 2);
    hits().clear();
    EXPECT_EQ(zones(), std::vector<QRectF>{before}) << "clearing keeps the frames";
    EXPECT_EQ(asked, 3);

    hits().screensChanged();
    // The new height of 600 shows only now: the square starts at 600 - 35 = 565.
    EXPECT_EQ(zones(), std::vector<QRectF>{QRectF(-35, 565, 70, 70)});
    EXPECT_EQ(asked, 4);

    hits().setSensitivities(5, 7);
    EXPECT_EQ(zones(), std::vector<QRectF>{QRectF(-25, 575, 50, 50)});
    EXPECT_EQ(asked, 5);

    set.assignment(C::bottomLeft) = {QStringLiteral("openWebsite"), QStringLiteral("https://x.test")};
    EXPECT_EQ(hits().targets(set).size(), 2u) << "a set that changed under the same id is computed again";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so the second identical call drops the cache as well and the
    // count goes from 5 to 7.
    hits().setSensitivities(nan, 7);
    zones();
    hits().setSensitivities(nan, 7);
    zones();
    EXPECT_EQ(asked, 7) << "a value that is not a number always counts as a change";
}

} // namespace
} // namespace tessavane
