#include "platform/linux/x11/GlobalCoordinates.h"

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

TEST(GlobalCoordinates, flipsAboutThePrimaryDisplaysHeight) {
    // The top-left pixel of a 1080-high primary display is its global top; its bottom row is 0.
    EXPECT_EQ(GlobalCoordinates::fromTopDown(QPointF(0, 0), 1080), QPointF(0, 1080));
    EXPECT_EQ(GlobalCoordinates::fromTopDown(QPointF(1919, 1080), 1080), QPointF(1919, 0));
    // Device pixels are scaled first; a display below the primary one lies at negative y.
    EXPECT_EQ(GlobalCoordinates::fromTopDown(QPointF(400, 300), 1080, 2.0), QPointF(200, 930));
    EXPECT_EQ(GlobalCoordinates::fromTopDown(QPointF(10, 1500), 1080), QPointF(10, -420));
    // A rectangle's bottom edge becomes its origin.
    EXPECT_EQ(GlobalCoordinates::fromTopDown(QRectF(0, 0, 1920, 1080), 1080), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(GlobalCoordinates::fromTopDown(QRectF(1920, 0, 1280, 1024), 1080), QRectF(1920, 56, 1280, 1024));
    EXPECT_EQ(GlobalCoordinates::fromTopDown(QRectF(0, 1080, 800, 600), 1080), QRectF(0, -600, 800, 600));
}

} // namespace
} // namespace tessavane::desktop
