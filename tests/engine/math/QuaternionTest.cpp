/*
 * Fixes the conventions of the quaternion code by turning known vectors and comparing where they
 * end up. The early tests settle the sign of an angle, the order of a product and the order of
 * Euler angles; later ones build on these, using AngleAxis and Euler results as the expected
 * rotations. A quaternion and its negation stand for the same rotation, so rotations are mostly
 * compared with SameRotation or by their effect on vectors, and == is kept for results that must
 * be a particular value. Angles are in degrees throughout.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Scalar.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

// The sine and cosine of 45 degrees, which are the components of a unit vector halfway between two
// axes.
const float kHalfSqrt2 = std::sqrt(2.0f) / 2;

// Flips the sign of all four components, which gives the same rotation in its other form. The
// tests use it to show that a result does not depend on which form is passed in.
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(QuaternionTest, PositiveAnglesFollowTheLeftHandedConventions) {
    struct Case {
        Vector3 axis;
        float degrees;
        Vector3 input, expected;
    };
    const Case cases[] = {
        {Vector3::Up(), 90, Vector3::Forward(), Vector3::Right()},
        {Vector3::Right(), 90, Vector3::Forward(), Vector3::Down()},  // pitch down
        {Vector3::Forward(), 90, Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), -90, Vector3::Forward(), Vector3::Left()},
        {Vector3::Up(), 180, Vector3::Forward(), Vector3::Back()},
        {Vector3::Right(), 90, Vector3::Up(), Vector3::Forward()},
        {Vector3::Up() * 5, 90, Vector3::Forward() * 2,
         Vector3::Right() * 2},  // any axis length, keeps length
        {Vector3::Up(), 45, Vector3::Forward(), {kHalfSqrt2, 0, kHalfSqrt2}},
        {Vector3::Zero(), 90, {1, 2, 3}, {1, 2, 3}},
    };
    // The zero axis in the last row names no direction to turn about, so the vector has to come
    // back unchanged.
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::AngleAxis(c.degrees, c.axis) * c.input, c.expected))
            << c.degrees << " about " << Show(c.axis);
    }
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // Pitch first: Forward goes Down, which the yaw keeps.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    // Yaw first: Forward goes Right, which the pitch keeps.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    // A vector off the axes confirms that one product equals two rotations in turn, with the
    // right-hand one nearest the vector.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3{1, 2, 3}, yaw * (pitch * Vector3{1, 2, 3})));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        // Z: Up -> Left; then Y: Left -> Forward. (Y first would leave Up, then Z give Left.)
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        // X: Forward -> Down; then Y keeps Down. (Y first: Right, which X keeps.)
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        // Z: Right -> Up; X: Up -> Forward; Y: Forward -> Right.
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
        // Z: Up -> Left; X keeps Left; Y: Left -> Forward.
        {{90, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << Show(c.euler);
        // The overload taking three floats must agree with the one taking a vector.
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.expected));
    }
}

// Compares angles round the circle, so 359.9999 counts as close to 0. A plain subtraction would
// see a gap of almost 360.
testing::AssertionResult SameAngle(float actual, float expected, float tolerance) {
    if (std::fabs(DeltaAngle(actual, expected)) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

TEST(QuaternionTest, EulerAnglesInvertsEulerIntoTheCanonicalRange) {
    struct Case {
        Vector3 input, expected;
        float tolerance;
    };
    // Pitch is brought to 0..90 or 270..360, and yaw and roll to 0..360 with 360 itself left out.
    // A pitch beyond a pole is replaced by the equal triple (180 - x, y + 180, z + 180): (-100,
    // 20, 30) becomes (280, 200, 210).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1e-4f},
        {{30, 45, 60}, {30, 45, 60}, 1e-3f},
        {{-30, 10, 0}, {330, 10, 0}, 1e-3f},
        {{10, -20, -30}, {10, 340, 330}, 1e-3f},
        {{0, 370, 0}, {0, 10, 0}, 1e-3f},
        {{0, -180, 0}, {0, 180, 0}, 1e-3f},
        {{0, 0, 179}, {0, 0, 179}, 1e-3f},
        {{120, 0, 0}, {60, 180, 180}, 1e-3f},  // pitch beyond 90 flips yaw and roll
        {{-100, 20, 30}, {280, 200, 210}, 1e-3f},
        {{89.9f, 40, 30}, {89.9f, 40, 30}, 2e-2f},  // near the pole, still separable
        // At the poles the roll folds into the yaw: y - z looking straight down, y + z straight up.
        {{90, 30, 0}, {90, 30, 0}, 1e-3f},
        {{90, 30, 20}, {90, 10, 0}, 1e-3f},
        {{-90, 30, 20}, {270, 50, 0}, 1e-3f},
        {{270, 0, 0}, {270, 0, 0}, 1e-3f},
        {{90, 0, 90}, {90, 270, 0}, 1e-3f},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.input).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range is checked exactly, without a tolerance, because SameAngle below would
            // also accept -0.0001 or 360 in place of 0.
            EXPECT_GE(e[i], 0) << "Euler" << Show(c.input);
            EXPECT_LT(e[i], 360) << "Euler" << Show(c.input);
            EXPECT_TRUE(SameAngle(e[i], c.expected[i], c.tolerance))
                << "component " << i << " of Euler" << Show(c.input) << " gave " << Show(e);
        }
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripsEveryRotation) {
    std::vector<float> pitches;
    // Steps of 22.5 are exact in float, so the loop hits both -90 and 90 precisely as well as the
    // end value 180.
    for (float p = -180; p <= 180; p += 22.5f) pitches.push_back(p);
    // Pitches just to either side of the poles, where yaw and roll become hard to separate and
    // small rounding errors grow.
    for (float p : {-90.01f, -89.99f, -89.5f, 89.5f, 89.99f, 90.01f}) pitches.push_back(p);
    for (float x : pitches) {
        for (float y = -360; y <= 360; y += 75) {
            for (float z = -200; z <= 200; z += 50) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                // Different Euler triples can describe one rotation, so the angles are turned back
                // into a quaternion and compared with the original, not with x, y and z.
                const Vector3 e = q.EulerAngles();
                EXPECT_TRUE(e.x <= 90 || e.x >= 270) << Show(e);
                // About 0.03 degrees near the poles, where roll folds into yaw.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 6e-4f))
                    << "Euler(" << x << ", " << y << ", " << z << ") gave " << Show(e);
            }
        }
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpClose) {
    struct Case {
        Vector3 forward, up, expectedUp;
    };
    // The up vector is a hint: its part along forward is removed and the rest is normalised. For
    // forward (0, 1, 1), Up loses (0, 0.5, 0.5), leaving (0, 0.5, -0.5), which has unit form (0,
    // 0.707, -0.707).
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up(), Vector3::Up()},
        {Vector3::Back() * 4, Vector3::Up(), Vector3::Up()},
        {{1, 0, -1}, Vector3::Up(), Vector3::Up()},
        {{0, 1, 1}, Vector3::Up(), {0, kHalfSqrt2, -kHalfSqrt2}},
        {Vector3::Forward(), Vector3::Right(), Vector3::Right()},  // rolled
        {Vector3::Forward(), {1, 1, 5}, {kHalfSqrt2, kHalfSqrt2, 0}},
        // Straight up or down: pitch without yaw, so up tilts to Back or Forward.
        {Vector3::Up(), Vector3::Up(), Vector3::Back()},
        {Vector3::Down() * 3, Vector3::Up(), Vector3::Forward()},
        {Vector3::Right(), Vector3::Left(), Vector3::Up()},  // parallel to up: the shortest turn
        {Vector3::Right(), Vector3::Zero(), Vector3::Up()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Checking where both Forward and Up go fixes the whole rotation; Forward alone would
        // leave the roll free.
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()))
            << Show(c.forward) << " " << Show(c.up);
        EXPECT_TRUE(Near(q * Vector3::Up(), c.expectedUp)) << Show(c.forward) << " " << Show(c.up);
        EXPECT_NEAR(Dot(q, q), 1, 1e-6f);
    }
    // Without a second argument, the up hint behaves as Vector3::Up().
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(-90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0)));
    // A zero vector gives no direction to look in, so the result is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right() * 3),
                             Quaternion::AngleAxis(90, Vector3::Up())));
    // Opposite directions: half a turn about the perpendicular nearest Up.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()),
                             Quaternion::AngleAxis(180, Vector3::Up())));
    // Every direction perpendicular to Up is equally far from it, so this half turn has no
    // preferred axis and just its end point is checked.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down()));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());

    for (Vector3 to : {Vector3{1, 2, 3}, Vector3{-1, 0.5f, -2}, Vector3{0, 0, -1}, Vector3{1e-3f, 0, -1}}) {
        const Vector3 from{0.3f, -1, 0.2f};
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized(), 1e-5f)) << Show(to);
        // Many rotations carry one direction onto another, differing by a twist about it. A turn
        // no larger than the angle between the two directions shows that no twist was added.
        EXPECT_NEAR(Angle(Quaternion::Identity(), q), Angle(from, to), 1e-3f) << Show(to);
    }
}

TEST(QuaternionTest, AngleTakesTheShorterWayAndIsPreciseForSmallAngles) {
    struct Case {
        float degrees, expected, tolerance;
    };
    // At 0.001 degrees the cosine of the half angle rounds to 1 in float, so an angle taken from
    // the cosine alone would miss the 2e-5 tolerance. The 270 row must come out as 360 - 270 = 90,
    // and the -30 row as 30 because the result has no sign.
    const Case cases[] = {{0, 0, 1e-5f},     {1e-3f, 1e-3f, 2e-5f}, {0.05f, 0.05f, 2e-5f}, {90, 90, 1e-4f},
                          {180, 180, 1e-4f}, {270, 90, 1e-4f},      {-30, 30, 1e-4f}};
    const Quaternion start = Quaternion::Euler(10, 20, 30);
    for (const Case& c : cases) {
        const Quaternion turned = Quaternion::AngleAxis(c.degrees, {1, 2, -1}) * start;
        EXPECT_NEAR(Angle(start, turned), c.expected, c.tolerance) << c.degrees;
        EXPECT_NEAR(Angle(turned, start), c.expected, c.tolerance) << c.degrees;
    }
    // The dot product of a rotation with its negation is -1, which must count as no turn at all
    // and not as a full one.
    EXPECT_NEAR(Angle(start, Negated(start)), 0, 1e-4f);
}

TEST(QuaternionTest, SlerpMovesAtConstantSpeedAlongTheShorterWay) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(160, Vector3::Up());
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Quaternion::AngleAxis(80, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), Quaternion::AngleAxis(40, Vector3::Up())));
    // The negated end has a negative dot product with the start. If its sign were not flipped
    // first, a quarter of the way would be 50 degrees in the other direction instead of 40.
    EXPECT_TRUE(SameRotation(Slerp(a, Negated(b), 0.25f), Quaternion::AngleAxis(40, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -1), a));
    // Past the end the turn goes on at the same speed: 1.5 * 160 = 240 degrees.
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 1.5f), Quaternion::AngleAxis(240, Vector3::Up())));
    // Nearly equal rotations.
    const Quaternion tiny = Quaternion::AngleAxis(0.01f, Vector3::Right());
    // Slerp divides by the sine of the angle between its ends, which is almost zero here, so
    // near-equal inputs must not spoil the result.
    EXPECT_NEAR(Angle(a, Slerp(a, tiny, 0.5f)), 0.005f, 1e-4f);
    // Normalised lerp meets slerp at the ends and the middle but not in between.
    EXPECT_TRUE(SameRotation(Lerp(a, b, 0.5f), Quaternion::AngleAxis(80, Vector3::Up())));
    // Blending the components at 0.25 and normalising gives a turn of about 34.5 degrees, where
    // constant speed would give 40.
    EXPECT_GT(std::fabs(Angle(a, Lerp(a, b, 0.25f)) - 40), 1);
    EXPECT_NEAR(Dot(Lerp(a, b, 0.25f), Lerp(a, b, 0.25f)), 1, 1e-6f);
    EXPECT_TRUE(SameRotation(Lerp(a, b, 5), b));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 30), Quaternion::AngleAxis(30, Vector3::Up())));
    // A step larger than the remaining 90 degrees must end on the target and not go past it.
    EXPECT_EQ(RotateTowards(from, to, 200), to);
    // With no angle left to cover, the step cannot be taken as a fraction of the remaining angle,
    // which would divide by zero.
    EXPECT_EQ(RotateTowards(to, to, 5), to);
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, -70, 140);
    EXPECT_TRUE(SameRotation(q * Inverse(q), Quaternion::Identity()));
    EXPECT_TRUE(Near(Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-5f));
    // Not unit length: still the inverse.
    const Quaternion scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    const Quaternion product = scaled * Inverse(scaled);
    EXPECT_NEAR(product.w, 1, 1e-6f);
    EXPECT_NEAR(Vector3(product.x, product.y, product.z).Magnitude(), 0, 1e-6f);
}

TEST(QuaternionTest, ToAngleAxisRecoversAngleAndUnitAxis) {
    // Starts at a value that no correct result equals, so the check fails if the call leaves it
    // unwritten.
    float degrees = -1;
    Vector3 axis;
    Quaternion::AngleAxis(70, {1, 1, 0}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70, 1e-4f);
    EXPECT_TRUE(Near(axis, {kHalfSqrt2, kHalfSqrt2, 0}));

    // Both outputs still hold the values of the previous call and must be overwritten. No rotation
    // has no axis of its own, so Right is the agreed answer.
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0);
    EXPECT_EQ(axis, Vector3::Right());
}

TEST(QuaternionTest, NormalizedHasUnitLengthAndZeroBecomesIdentity) {
    // The length is 5, so the components become 3 / 5 and 4 / 5.
    const Quaternion n = Quaternion{0, 3, 0, 4}.Normalized();
    EXPECT_NEAR(n.y, 0.6f, 1e-6f);
    EXPECT_NEAR(n.w, 0.8f, 1e-6f);
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).Normalized(), Quaternion::Identity());
    // A default quaternion is the identity, unlike the four explicit zeros in the line above.
    EXPECT_EQ(Quaternion{}, Quaternion::Identity());
}

}  // namespace
}  // namespace engine
