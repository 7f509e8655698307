#include "core/common/Registry.h"
#include "core/feedback/ToastWindowController.h"
#include "core/feedback/VisualOverlayManager.h"
#include "core/tools/switcher/AppSwitcherManager.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

// Death tests run the test again in a fresh process, as the registry is process-wide and Qt may have threads.
class RegistryDeathTest : public test::SimTest {
protected:
    RegistryDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

class RegistryTest : public test::SimTest {};

struct AsksForItself {
    AsksForItself() { Registry::instance().shared<AsksForItself>(); }
};

struct AsksForItselfThroughAnother;
struct Middle {
    Middle();
};
struct AsksForItselfThroughAnother {
    AsksForItselfThroughAnother() { Registry::instance().shared<Middle>(); }
};
Middle::Middle() {
    Registry::instance().shared<AsksForItselfThroughAnother>();
}

struct NeverProvided {};

TEST_F(RegistryDeathTest, AConstructionThatAsksForItsOwnInstanceStops) {
    EXPECT_DEATH(Registry::instance().shared<AsksForItself>(), "asked for itself: .*AsksForItself");
    EXPECT_DEATH(Registry::instance().shared<AsksForItselfThroughAnother>(),
                 "asked for itself: .*AsksForItselfThroughAnother");
}

TEST_F(RegistryDeathTest, AServiceNeverProvidedStopsInsteadOfBeingSkipped) {
    EXPECT_DEATH(Registry::instance().service<NeverProvided>(), "no service provided for .*NeverProvided");
    // Without a window factory, the toasts and the overlay cannot be made: that is a wiring fault, not a quiet no-op.
    Registry::instance().reset();
    Registry::instance().install(&sim());
    EXPECT_DEATH(ToastWindowController::shared(), "no service provided for .*FeedbackSurfaceFactory");
    EXPECT_DEATH(VisualOverlayManager::shared(), "no service provided for .*FeedbackSurfaceFactory");
    // Nor is the switcher made with panels that never appear when none were handed in.
    EXPECT_DEATH(tools::AppSwitcherManager::shared(), "no service provided for .*SwitcherPanelFactory");
}

TEST_F(RegistryTest, InstancesMadeByTheirWiringAreKeptUntilReset) {
    int made = 0;
    const auto make = [&] {
        ++made;
        return std::make_shared<NeverProvided>();
    };
    const auto first = Registry::instance().shared<NeverProvided>(make);
    EXPECT_EQ(Registry::instance().shared<NeverProvided>(make), first);
    EXPECT_EQ(made, 1);
    Registry::instance().reset();
    EXPECT_NE(Registry::instance().shared<NeverProvided>(make), first);
    EXPECT_EQ(made, 2);
}

} // namespace
} // namespace tessavane
