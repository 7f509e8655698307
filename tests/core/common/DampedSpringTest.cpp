#include "core/common/DampedSpring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tessavane {
namespace {

// Every regime: the curve starts where it is let go, moves as the spring's equation says, and stays near the target
// from its settling time on.
TEST(DampedSpringTest, FollowsTheSpringsEquationFromItsStartInEveryRegime) {
    struct Case {
        double mass, stiffness, damping, from, to, velocity;
    };
    const Case cases[]{
        {1, 180, 10, 1.0, 1.05, 0},   // rings: the about sheet's icon
        {1, 180, 10, 1.03, 1.0, 0.4}, // rings, let go while moving
        {2, 50, 20, 0, 1, 0},         // critically damped
        {1, 100, 20, 5, -1, -3},      // critically damped, let go while moving
        {1, 100, 45, 0, 1, 2},        // creeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mass << " " << c.stiffness << " " << c.damping << " " << c.velocity);
        const DampedSpring spring(c.mass, c.stiffness, c.damping);
        const auto start = spring.at(0, c.from, c.to, c.velocity);
        EXPECT_NEAR(start.value, c.from, 1e-12);
        EXPECT_NEAR(start.velocity, c.velocity, 1e-12);
        const double h = 1e-5;
        for (double t = 0.01; t < 1.5; t += 0.037) {
            const auto before = spring.at(t - h, c.from, c.to, c.velocity);
            const auto now = spring.at(t, c.from, c.to, c.velocity);
            const auto after = spring.at(t + h, c.from, c.to, c.velocity);
            EXPECT_NEAR(now.velocity, (after.value - before.value) / (2 * h), 1e-5) << t;
            const double acceleration = (after.velocity - before.velocity) / (2 * h);
            EXPECT_NEAR(c.mass * acceleration + c.damping * now.velocity + c.stiffness * (now.value - c.to), 0, 1e-3)
                << t;
        }
        const double tolerance = 1e-4;
        const double settled = spring.settlingTime(c.from, c.to, c.velocity, tolerance);
        EXPECT_GT(settled, 0);
        for (double t = settled; t < 3 * settled; t += 0.001)
            ASSERT_LE(std::abs(spring.at(t, c.from, c.to, c.velocity).value - c.to), tolerance) << t;
    }
    EXPECT_EQ(DampedSpring(1, 180, 10).settlingTime(1.05, 1.05, 0, 1e-4), 0);
}

TEST(DampedSpringTest, TheIconsSpringOvershootsOnceByAboutAQuarterAndSettlesWithinASecondAndAHalf) {
    const DampedSpring spring(1, 180, 10);
    // Damping ratio 10 / (2 sqrt 180); the first peak comes at pi over the ringing frequency.
    const double zeta = 10 / (2 * std::sqrt(180.0));
    const double ringing = std::sqrt(180.0) * std::sqrt(1 - zeta * zeta);
    const auto peak = spring.at(std::numbers::pi / ringing, 1.0, 1.05);
    EXPECT_NEAR(peak.value, 1.05 + 0.05 * std::exp(-zeta * std::numbers::pi / std::sqrt(1 - zeta * zeta)), 1e-9);
    EXPECT_NEAR(peak.velocity, 0, 1e-9);
    EXPECT_NEAR(peak.value, 1.0641, 1e-4);
    EXPECT_LT(spring.settlingTime(1.0, 1.05, 0, 1e-4), 1.5);
}

} // namespace
} // namespace tessavane
