/*
 * Checks the 2D vector's operators and free helper functions with small numbers that can be worked
 * out by hand, many built on the 3-4-5 triangle so that lengths are exact. Exact results are
 * compared with ==, and those that pass through a division or an angle mostly with a tolerance.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

TEST(Vector2Test, OperatorsAndExactEquality) {
    Vector2 v{1, 2};
    v += {3, 4};
    v *= 2;
    EXPECT_EQ(v, (Vector2{8, 12}));
    EXPECT_EQ((v / 4 - Vector2{1, 1}), (Vector2{1, 2}));
    EXPECT_EQ(-v, (Vector2{-8, -12}));
    // 2.0000002f is the next float above 2, so == must compare without any tolerance.
    EXPECT_NE((Vector2{1, 2}), (Vector2{1, 2.0000002f}));
}

TEST(Vector2Test, AngleIsUnsignedAndSignedAngleCountsCounterClockwise) {
    struct Case {
        Vector2 from, to;
        float signedDegrees;
    };
    // Turning from right to up is positive. The zero vector has no direction, so its angle to
    // anything is taken as 0.
    const Case cases[] = {
        {Vector2::Right(), Vector2::Up(), 90},       {Vector2::Up(), Vector2::Right(), -90},
        {Vector2::Right(), {-1, -1}, -135},          {Vector2::Right(), {-1, 1}, 135},
        {Vector2::Right(), Vector2::Right() * 4, 0}, {Vector2::Zero(), Vector2::Up(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngle(c.from, c.to), c.signedDegrees, 1e-4f) << Show(c.from) << " " << Show(c.to);
        EXPECT_NEAR(Angle(c.from, c.to), std::fabs(c.signedDegrees), 1e-4f)
            << Show(c.from) << " " << Show(c.to);
    }
}

TEST(Vector2Test, LengthHelpers) {
    EXPECT_EQ((Vector2{3, 4}).Magnitude(), 5);
    EXPECT_EQ((Vector2{3, 4}).SqrMagnitude(), 25);
    EXPECT_TRUE(Near((Vector2{3, 4}).Normalized(), {0.6f, 0.8f}));
    // A vector this short counts as having no direction and becomes zero instead of being scaled
    // up.
    EXPECT_EQ((Vector2{1e-6f, 0}).Normalized(), Vector2::Zero());
    EXPECT_TRUE(Near(ClampMagnitude({3, 4}, 1), {0.6f, 0.8f}));
    EXPECT_EQ(ClampMagnitude({3, 4}, 6), (Vector2{3, 4}));
    EXPECT_EQ(Distance({1, 1}, {4, 5}), 5);
    // The distance is 5, so a step of 2.5 stops halfway; the step of 9 below lands on the target.
    EXPECT_TRUE(Near(MoveTowards({0, 0}, {3, 4}, 2.5f), {1.5f, 2}));
    EXPECT_EQ(MoveTowards({0, 0}, {3, 4}, 9), (Vector2{3, 4}));
}

TEST(Vector2Test, ComponentWiseHelpersAndLerp) {
    EXPECT_EQ(Scale({2, 3}, {4, -1}), (Vector2{8, -3}));
    EXPECT_EQ(Min({1, 5}, {2, 4}), (Vector2{1, 4}));
    EXPECT_EQ(Max({1, 5}, {2, 4}), (Vector2{2, 5}));
    EXPECT_EQ(Dot(Vector2{1, 2}, Vector2{3, 4}), 11);
    EXPECT_EQ(Lerp(Vector2{0, 0}, Vector2{4, 8}, 0.25f), (Vector2{1, 2}));
    EXPECT_EQ(Lerp(Vector2{0, 0}, Vector2{4, 8}, 3), (Vector2{4, 8}));
    // Without the clamp, t = 3 goes on past the end to three times the distance.
    EXPECT_EQ(LerpUnclamped({0, 0}, {4, 8}, 3), (Vector2{12, 24}));
}

}  // namespace
}  // namespace engine
