#include "EngineTestSupport.h"
#include "core/engine/SystemHotCornersManager.h"

namespace tessavane {
namespace {

using platform::PropertyValue;

class HitTargetsTest : public test::EngineTest {
protected:
    QRectF rectOf(const ActionSet& set, C position, size_t display = 0) {
        size_t seen = 0;
        for (const auto& t : hitTargets(set))
            if (t.corner == position && seen++ == display)
                return t.hitZone;
        return {};
    }
};

TEST_F(HitTargetsTest, RectanglesFollowTheSensitivities) {
    const ActionSet set = firingSet("s", {C::topLeft, C::left, C::top, C::bottomRight});
    start({set});
    EXPECT_EQ(rectOf(set, C::topLeft), QRectF(-35, 865, 70, 70));
    EXPECT_EQ(rectOf(set, C::bottomRight), QRectF(1405, -35, 70, 70));
    EXPECT_EQ(rectOf(set, C::top), QRectF(370, 865, 700, 70));

    sim().userDefaults().set("cornerTriggerSensitivity", 3.0);
    sim().userDefaults().set("zoneTriggerSensitivity", 8);
    EXPECT_EQ(rectOf(set, C::topLeft), QRectF(-15, 885, 30, 30));
    EXPECT_EQ(rectOf(set, C::left), QRectF(-40, 50, 80, 800));
    EXPECT_EQ(rectOf(set, C::top), QRectF(320, 860, 800, 80));

    sim().userDefaults().set("cornerTriggerSensitivity", "3");
    EXPECT_EQ(rectOf(set, C::topLeft), QRectF(-35, 865, 70, 70)) << "a text is not a number";
    EXPECT_EQ(hitTargets(set).size(), 4u);
}

TEST_F(HitTargetsTest, EveryDisplayGetsItsOwnRectanglesInDisplayOrder) {
    const ActionSet set = firingSet("s", {C::topLeft, C::topRight});
    start({set});
    sim().screens().setScreens({{"a", QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
                                {"b", QRectF(1440, 0, 1920, 900), QRectF(1440, 0, 1920, 875)}});
    const auto& targets = hitTargets(set);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].corner, C::topLeft);
    EXPECT_EQ(targets[1].corner, C::topRight);
    EXPECT_EQ(targets[2].hitZone, QRectF(1405, 865, 70, 70));
    EXPECT_TRUE(rectOf(set, C::topRight, 0).intersects(rectOf(set, C::topLeft, 1)));
}

TEST_F(HitTargetsTest, WhichSetsCanFire) {
    ActionSet unknownAction = firingSet("unknown", {});
    unknownAction.zones.right.actionID = QStringLiteral("noSuchAction");
    const ActionSet empty = test::makeSet("empty");
    const ActionSet editor =
        firingSet("editor", {C::topLeft}, ActivationTrigger::hover, {}, QStringLiteral("org.editor"));
    start({empty, unknownAction, editor});
    EXPECT_EQ(triggerableActionSets(), std::vector<ActionSet>{unknownAction});
    EXPECT_EQ(hitTargets(empty).size(), 0u);
    EXPECT_EQ(hitTargets(unknownAction).size(), 1u) << "an unknown action still gets its rectangle";

    // An application's own sets replace the global ones even when macOS takes their only corner.
    sim().preferenceDomains().setValue("com.apple.dock", "wvous-tl-corner", 4);
    SystemHotCornersManager::shared().refresh();
    sim().workspace().bringToFront(app("org.editor"));
    settle();
    EXPECT_TRUE(triggerableActionSets().empty());
    EXPECT_EQ(monitors(platform::EventType::mouseMoved), 0);
}

TEST_F(HitTargetsTest, SettingsReadRules) {
    start({firingSet("s", {C::topLeft})});
    auto& defaults = sim().userDefaults();
    defaults.set("selectedSoundEffect", "purr");
    EXPECT_EQ(engine().triggerSound, settings::SoundEffect::purr);
    defaults.set("selectedSoundEffect", "Glass");
    EXPECT_EQ(engine().triggerSound, settings::SoundEffect::glass);
    defaults.set("delayTimer", "2");
    EXPECT_EQ(engine().triggerDelay, 0.0);
    defaults.set("delayTimer", 2);
    EXPECT_EQ(engine().triggerDelay, 2.0);
    defaults.set("playSoundEffect", "YES");
    EXPECT_TRUE(engine().playTriggerSound);
}

TEST_F(HitTargetsTest, IgnoredApplicationsParseOnlyWhenTheirBytesChange) {
    start({firingSet("s", {C::topLeft})});
    auto& defaults = sim().userDefaults();
    defaults.set("ignoredAppPaths", QByteArray(R"(["/apps/a.desktop","/apps/b.desktop"])"));
    EXPECT_EQ(engine().ignoredAppPathSet, (QSet<QString>{"/apps/a.desktop", "/apps/b.desktop"}));

    defaults.set("ignoredAppPaths", QByteArray("[not json"));
    EXPECT_TRUE(engine().ignoredAppPathSet.isEmpty());
    engine().ignoredAppPathSet.insert("marker");
    defaults.set("ignoredAppPaths", QByteArray("[not json"));
    EXPECT_TRUE(engine().ignoredAppPathSet.contains("marker")) << "the same bytes are not parsed again";

    defaults.set("ignoredAppPaths", QByteArray(R"(["/apps/a.desktop"])"));
    sim().workspace().bringToFront(platform::RunningApplication{QStringLiteral("a"), std::nullopt, "a", 1});
    EXPECT_FALSE(isFrontmostAppIgnored()) << "an application without a location is never ignored";
    sim().workspace().bringToFront(app("a", QStringLiteral("/apps/A.desktop")));
    EXPECT_FALSE(isFrontmostAppIgnored()) << "paths compare exactly";
    sim().workspace().bringToFront(app("a", QStringLiteral("/apps/a.desktop")));
    EXPECT_TRUE(isFrontmostAppIgnored());
}

TEST_F(HitTargetsTest, WhatDropsWhichCache) {
    const ActionSet set = firingSet("s", {C::topLeft});
    start({set});
    allHitZones();
    hitTargets(set);
    screenFrames();
    auto cached = [&] {
        return std::tuple{engine().cachedScreenFrames.has_value(), !engine().hitTargetCache.empty(),
                          engine().cachedAllHitZones.has_value()};
    };
    ASSERT_EQ(cached(), std::tuple(true, true, true));

    sim().workspace().bringToFront(app("org.other"));
    EXPECT_EQ(cached(), std::tuple(true, true, false)) << "frontmost application recorded";
    allHitZones();

    sim().userDefaults().set("cornerTriggerSensitivity", 5.0);
    EXPECT_EQ(cached(), std::tuple(true, false, false)) << "sensitivity changed";
    allHitZones();
    sim().userDefaults().set("delayTimer", 1.0);
    EXPECT_EQ(cached(), std::tuple(true, true, true)) << "the delay takes no part in any cache";

    ActionSetManager::shared().assignAction("openWebsite", QStringLiteral("https://x.test"), C::bottomLeft, "s");
    settle();
    EXPECT_EQ(cached(), std::tuple(true, false, false)) << "sets changed";
    allHitZones();

    sim().screens().setScreens({{"a", QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}});
    EXPECT_EQ(cached(), std::tuple(false, false, false)) << "display changed";
    EXPECT_EQ(hitTargets(store().actionSets.get()[0]).front().hitZone, QRectF(-25, 575, 50, 50));
}

} // namespace
} // namespace tessavane
