#include "core/app/WindowManager.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using platform::ActivationPolicy;

class WindowManagerTest : public test::SimTest {
protected:
    WindowManager manager{sim().userDefaults(), sim().activationPolicySwitch()};
    const std::vector<ActivationPolicy>& changes() { return sim().activationPolicySwitch().changes(); }
};

TEST_F(WindowManagerTest, ThePolicyIsRegularWhileTheWindowShowsOrTheSettingSaysSo) {
    struct Case {
        bool showInDock;
        bool windowVisible;
        ActivationPolicy expected;
    };
    const Case cases[]{{false, false, ActivationPolicy::accessory},
                       {false, true, ActivationPolicy::regular},
                       {true, false, ActivationPolicy::regular},
                       {true, true, ActivationPolicy::regular}};
    for (const Case& c : cases) {
        sim().userDefaults().set("showInDock", c.showInDock);
        manager.updateActivationPolicy(c.windowVisible);
        EXPECT_EQ(sim().activationPolicySwitch().policy(), c.expected) << c.showInDock << c.windowVisible;
    }
    // Set only on a change: regular, accessory, regular.
    EXPECT_EQ(changes(), (std::vector{ActivationPolicy::accessory, ActivationPolicy::regular}));
}

TEST_F(WindowManagerTest, WithoutAnArgumentTheRememberedWindowDecidesAndNoWindowCountsAsHidden) {
    manager.updateActivationPolicy();
    EXPECT_EQ(changes(), std::vector{ActivationPolicy::accessory});
    bool visible = true;
    manager.setMainWindow([&] { return visible; });
    manager.updateActivationPolicy();
    EXPECT_EQ(sim().activationPolicySwitch().policy(), ActivationPolicy::regular);
    visible = false;
    manager.updateActivationPolicy();
    manager.updateActivationPolicy();
    manager.setMainWindow(nullptr);
    manager.updateActivationPolicy();
    EXPECT_EQ(changes(),
              (std::vector{ActivationPolicy::accessory, ActivationPolicy::regular, ActivationPolicy::accessory}));
}

} // namespace
} // namespace tessavane
