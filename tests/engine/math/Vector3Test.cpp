/*
 * Checks the vector type and its free functions against results that can be worked out by hand.
 * Each test stands alone, with no fixture and no state passed on. Results expected to come out
 * exactly are compared with EXPECT_EQ; those where rounding is tolerated go through Near or
 * EXPECT_NEAR. Zero-length input comes back in many of the tests, because a vector without a
 * direction needs an agreed result instead of a division by zero.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

// About 0.7071, the sine and cosine of 45 degrees: each component of a unit vector halfway between
// two axes.
const float kHalfSqrt2 = std::sqrt(2.0f) / 2;

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    // Up (0, 1, 0) times Forward (0, 0, 1) has x = 1 * 1 - 0 * 0 = 1, which is Right. The next two
    // lines follow the same cycle, and the last swaps the operands of this one, so the sign flips.
    EXPECT_EQ(Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Cross(Vector3::Forward(), Vector3::Up()), Vector3::Left());
}

TEST(Vector3Test, IndexReadsAndWritesComponentsAndRejectsOthers) {
    Vector3 v{1, 2, 3};
    v[2] = 7;
    // Reading through a const reference picks the const index operator, while the assignment above
    // went through the writable one, so both are exercised.
    const Vector3& c = v;
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 2);
    EXPECT_EQ(c[2], 7);
    EXPECT_THROW(c[-1], std::out_of_range);
    try {
        v[3] = 0;
        // Without this line a missing exception would leave the try block quietly and the test
        // would pass.
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Vector3 index 3 is out of range 0..2");
    }
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
    EXPECT_EQ(Vector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    EXPECT_EQ((Vector3{1, 2, 3}).ToVector2(), (Vector2{1, 2}));
}

TEST(Vector3Test, NormalizedIsZeroBelowTheMinimumLength) {
    // The length is 5, so the components become 3/5 and 4/5.
    EXPECT_TRUE(Near((Vector3{3, 0, 4}).Normalized(), {0.6f, 0, 0.8f}));
    // 1e-6 gives zero here while 2e-5 below is still normalised, so the cut-off must stay between
    // these two lengths.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ((Vector3{2e-5f, 0, 0}).Normalized(), Vector3::Right());

    Vector3 v{0, -5, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::Down());
}

TEST(Vector3Test, AngleIsUnsignedAndAccurateNearZeroAndHalfTurn) {
    struct Case {
        Vector3 from, to;
        float degrees, tolerance;
    };
    // For the tilt of 1e-4 the angle is 1e-4 radians, or 0.00572958 degrees. Its cosine, 1 - 5e-9,
    // rounds to 1 in a float, so an angle taken from the cosine alone would come out as 0 and miss
    // the 1e-7 tolerance. The rows with tolerance 0 demand exactly 0 for a zero or very short
    // vector.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90, 1e-5f},
        {Vector3::Right(), Vector3::Left(), 180, 1e-5f},
        {Vector3::Right(), {1, 1, 0}, 45, 1e-5f},
        {{2, 0, 0}, {0, 0, -7}, 90, 1e-5f},
        {Vector3::Forward(), Vector3::Forward() * 3, 0, 1e-5f},
        {Vector3::Right(), {1, 1e-4f, 0}, 0.00572958f, 1e-7f},
        {Vector3::Right(), {-1, 1e-4f, 0}, 180 - 0.00572958f, 1e-4f},
        {Vector3::Right(), {-1, 1e-7f, 0}, 180, 1e-4f},  // the cosine rounds past -1: clamped, not NaN
        {Vector3::Zero(), Vector3::Up(), 0, 0},
        {Vector3::Up(), {0, 1e-9f, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angle(c.from, c.to), c.degrees, c.tolerance) << Show(c.from) << " " << Show(c.to);
        // Swapping the arguments must not change an unsigned angle.
        EXPECT_NEAR(Angle(c.to, c.from), c.degrees, c.tolerance) << Show(c.to) << " " << Show(c.from);
    }
}

TEST(Vector3Test, SignedAngleIsPositiveForAPositiveTurnAboutTheAxis) {
    // The sign is positive when Cross(from, to) points along the axis: Forward times Right is Up,
    // giving +90. Swapping the turn to Left or the axis to Down reverses it.
    EXPECT_NEAR(SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-5f);
    EXPECT_NEAR(SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90, 1e-5f);
    EXPECT_NEAR(SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90, 1e-5f);
    EXPECT_NEAR(SignedAngle(Vector3::Right(), Vector3::Up(), Vector3::Forward()), 90, 1e-5f);
    EXPECT_NEAR(SignedAngle(Vector3::Forward(), Vector3::Down(), Vector3::Right()), 90, 1e-5f);

    // Turning `from` by the signed angle about the axis lands on `to`.
    const Vector3 axis = Vector3::Up();
    // These targets lie at about 45, -45, -162 and 117 degrees, so both signs and turns beyond a
    // quarter are covered.
    for (Vector3 to : {Vector3{1, 0, 1}, Vector3{-1, 0, 1}, Vector3{-1, 0, -3}, Vector3{2, 0, -1}}) {
        const float degrees = SignedAngle(Vector3::Forward(), to, axis);
        // Rotation keeps Forward at length 1, so `to` has to be normalised before the two can be
        // compared.
        EXPECT_TRUE(Near(Quaternion::AngleAxis(degrees, axis) * Vector3::Forward(), to.Normalized(), 1e-5f))
            << Show(to) << " at " << degrees;
    }
}

TEST(Vector3Test, ProjectionsAndReflection) {
    EXPECT_EQ(Project({1, 2, 3}, {0, 2, 0}), (Vector3{0, 2, 0}));
    // The target need not be of unit length: the dot product 2 divided by the squared length 2
    // gives a factor of 1, hence (1, 0, 1).
    EXPECT_TRUE(Near(Project({2, 2, 0}, {1, 0, 1}), {1, 0, 1}));
    EXPECT_EQ(Project({1, 2, 3}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), (Vector3{1, 0, 3}));
    // The projection onto a zero normal is zero, so nothing is taken away and the vector comes
    // back unchanged.
    EXPECT_EQ(ProjectOnPlane({1, 2, 3}, Vector3::Zero()), (Vector3{1, 2, 3}));
    // Reflection subtracts twice the part along the normal: the dot product with Up is -1, so y
    // goes from -1 to -1 + 2 = 1.
    EXPECT_EQ(Reflect({1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
    EXPECT_EQ(Reflect({0, 0, 2}, Vector3::Back()), (Vector3{0, 0, -2}));
}

TEST(Vector3Test, ComponentWiseHelpers) {
    EXPECT_EQ(Scale({1, 2, 3}, {4, 5, -6}), (Vector3{4, 10, -18}));
    EXPECT_EQ(Min({1, 5, -3}, {2, 4, -2}), (Vector3{1, 4, -3}));
    EXPECT_EQ(Max({1, 5, -3}, {2, 4, -2}), (Vector3{2, 5, -2}));
    EXPECT_EQ(Distance({1, 1, 1}, {4, 5, 1}), 5);
}

TEST(Vector3Test, LerpClampsAndMoveTowardsNeverPasses) {
    EXPECT_EQ(Lerp(Vector3::Zero(), Vector3{10, 20, 30}, 0.5f), (Vector3{5, 10, 15}));
    // A factor of 2 is clamped to 1 and stops at the end point; the unclamped form below follows
    // the line backwards for -1.
    EXPECT_EQ(Lerp(Vector3::Zero(), Vector3{10, 20, 30}, 2), (Vector3{10, 20, 30}));
    EXPECT_EQ(LerpUnclamped({0, 0, 0}, {10, 20, 30}, -1), (Vector3{-10, -20, -30}));

    // The target is 5 away, so a step of 2.5 covers half the way. Steps of exactly 5 and of 50
    // must both land on the target itself.
    EXPECT_TRUE(Near(MoveTowards({0, 0, 0}, {3, 0, 4}, 2.5f), {1.5f, 0, 2}));
    EXPECT_EQ(MoveTowards({0, 0, 0}, {3, 0, 4}, 5), (Vector3{3, 0, 4}));
    EXPECT_EQ(MoveTowards({0, 0, 0}, {3, 0, 4}, 50), (Vector3{3, 0, 4}));
    // With start and target equal there is no direction to move in, and the point must come back
    // unchanged rather than as NaN.
    EXPECT_EQ(MoveTowards({1, 1, 1}, {1, 1, 1}, 1), (Vector3{1, 1, 1}));
}

TEST(Vector3Test, ClampMagnitudeShortensOnlyLongVectors) {
    EXPECT_TRUE(Near(ClampMagnitude({3, 0, 4}, 2), {1.2f, 0, 1.6f}));
    EXPECT_EQ(ClampMagnitude({3, 0, 4}, 5), (Vector3{3, 0, 4}));
    EXPECT_EQ(ClampMagnitude({3, 0, 4}, 0), Vector3::Zero());
    // A negative limit acts like 0 and does not turn the vector round.
    EXPECT_EQ(ClampMagnitude({3, 0, 4}, -1), Vector3::Zero());
}

TEST(Vector3Test, SlerpTurnsTheDirectionAndBlendsTheLength) {
    // Lengths 1 and 3 blend to 2 while the direction turns 45 degrees, so x and z are each 2 *
    // 0.7071.
    EXPECT_TRUE(
        Near(Slerp(Vector3::Right(), Vector3::Forward() * 3, 0.5f), {2 * kHalfSqrt2, 0, 2 * kHalfSqrt2}));
    // A third of the way through a quarter turn is 30 degrees, not the chord's 26.6.
    const Vector3 third = Slerp(Vector3::Right(), Vector3::Forward(), 1.0f / 3);
    EXPECT_NEAR(Angle(Vector3::Right(), third), 30, 1e-4f);
    EXPECT_NEAR(third.Magnitude(), 1, 1e-6f);
    // Opposite directions turn about the perpendicular nearest Up: Forward through Right.
    EXPECT_TRUE(Near(Slerp(Vector3::Forward(), Vector3::Back(), 0.5f), Vector3::Right()));
    EXPECT_TRUE(Near(Slerp(Vector3::Right(), Vector3::Up(), 2), Vector3::Up()));
    // Zero has no direction to turn from, so only the length grows along the target: 0.25 * 2 =
    // 0.5.
    EXPECT_TRUE(Near(Slerp(Vector3::Zero(), {2, 0, 0}, 0.25f), {0.5f, 0, 0}));
}

TEST(Vector3Test, RotateTowardsLimitsTurnAndLengthChange) {
    // The turn limit is in radians and separate from the length limit: 45 of the 90 degrees are
    // turned, and the length goes from 1 to 1.5 on its way to 2.
    EXPECT_TRUE(Near(RotateTowards(Vector3::Forward(), Vector3::Right() * 2, kPi / 4, 0.5f),
                     Vector3{kHalfSqrt2, 0, kHalfSqrt2} * 1.5f));
    EXPECT_TRUE(Near(RotateTowards(Vector3::Forward(), Vector3::Right() * 2, kPi, 5), Vector3::Right() * 2));
    // A negative turn goes away from the target, at most until pointing opposite to it.
    EXPECT_TRUE(
        Near(RotateTowards(Vector3::Forward(), Vector3::Right(), -kPi / 4, 0), {-kHalfSqrt2, 0, kHalfSqrt2}));
    // Only 90 degrees remain until the vector points away from Right, so a turn of -180 stops at
    // Left.
    EXPECT_TRUE(Near(RotateTowards(Vector3::Forward(), Vector3::Right(), -kPi, 0), Vector3::Left()));
    EXPECT_TRUE(Near(RotateTowards(Vector3::Zero(), {0, 0, 3}, 1, 1), {0, 0, 1}));
}

TEST(Vector3Test, SmoothDampApproachesWithoutOvershootAndLimitsSpeed) {
    const Vector3 target{10, -4, 3};
    Vector3 current{-2, 6, 1};
    Vector3 velocity;
    const Vector3 toTarget = target - current;
    for (int frame = 0; frame < 240; ++frame) {
        current =
            SmoothDamp(current, target, velocity, 0.25f, std::numeric_limits<float>::infinity(), 1.0f / 60);
        // The dot product stays positive while the target is still ahead and turns negative once
        // the point has passed it, so checking each frame catches even a brief overshoot.
        ASSERT_GE(Dot(target - current, toTarget), 0) << "frame " << frame << ": " << Show(current);
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));

    current = Vector3::Zero();
    // SmoothDamp carries its speed between calls in `velocity`, so the second run must start from
    // zero again.
    velocity = Vector3::Zero();
    for (int frame = 0; frame < 120; ++frame) {
        current = SmoothDamp(current, {100, 0, 100}, velocity, 0.5f, 3, 1.0f / 60);
        // The factor leaves 0.1 percent for rounding above the speed limit of 3.
        ASSERT_LE(velocity.Magnitude(), 3 * 1.001f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace engine
