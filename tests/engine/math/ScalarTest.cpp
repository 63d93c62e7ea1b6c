/*
 * Checks the scalar helpers mainly at their edges: range ends, halves, negative input, empty
 * ranges, NaN and infinity. Exact equality is used where the arithmetic has an exact float answer,
 * and EXPECT_NEAR elsewhere. The SmoothDamp tests work as a small simulation: the velocity is
 * passed by reference, and each call reads and updates it, so a caller has to keep one velocity
 * per value and hand it back on the next frame.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// NaN compares unequal even to itself, so it shows how a helper behaves when its comparisons fail.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ScalarTest, ClampKeepsValuesInRangeAndTakesTheNearestBound) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Clamp(7, 0, 5), 5);
    EXPECT_EQ(Clamp(-7, 0, 5), 0);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
}

TEST(ScalarTest, LerpClampsTAndLerpUnclampedExtrapolates) {
    EXPECT_EQ(Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Lerp(10, 20, 2), 20);
    EXPECT_EQ(Lerp(10, 20, -1), 10);
    EXPECT_EQ(LerpUnclamped(10, 20, 2), 30);
    EXPECT_EQ(LerpUnclamped(10, 20, -1), 0);
}

TEST(ScalarTest, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    EXPECT_EQ(InverseLerp(10, 20, 12.5f), 0.25f);
    // The range may run downwards: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_EQ(InverseLerp(10, 20, 30), 1);
    EXPECT_EQ(InverseLerp(10, 20, 0), 0);
    // An empty range would give 0 / 0, so it is defined as 0 whatever the value.
    EXPECT_EQ(InverseLerp(5, 5, 5), 0);
    EXPECT_EQ(InverseLerp(5, 5, 7), 0);
}

TEST(ScalarTest, MoveTowardsStopsAtTheTargetAndNegativeDeltaMovesAway) {
    EXPECT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(MoveTowards(10, 10, 3), 10);
    // A negative step goes away from the target and has no stopping point.
    EXPECT_EQ(MoveTowards(0, 10, -3), -3);
}

TEST(ScalarTest, ApproximatelyUsesARelativeToleranceWithAnAbsoluteFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},
        {0.0f, 9e-7f, true},  // the floor is 8 * FLT_EPSILON, about 9.5e-7
        {0.0f, 1e-6f, false},       {0.0f, 8 * FLT_EPSILON, false},  // the bound itself is outside
        {0.0f, -9e-7f, true},       {1e6f, 1e6f + 0.5f, true},       // relative: 1e-6 * 1e6 = 1
        {1e6f, 1e6f + 2.0f, false}, {-1e6f, -1e6f - 0.5f, true},
        {kNaN, kNaN, false},
    };
    // The allowed gap is the larger of the floor and 1e-6 times the larger magnitude, so swapping
    // the arguments must not change the answer.
    for (const Case& c : cases) {
        EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(ScalarTest, DeltaAngleIsTheShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180, so half a turn is +180 in either direction. From -725
    // to 725 is 1450 degrees, which is four full turns and 10.
    const Case cases[] = {
        {350, 10, 20},  {10, 350, -20},  {0, 180, 180}, {0, -180, 180}, {180, 0, 180},
        {0, 190, -170}, {0, 540, 180},   {720, 10, 10}, {-10, 10, 20},  {10, -10, -20},
        {0, 0, 0},      {-725, 725, 10}, {359, 0, 1},   {0, 359, -1},   {90, -90, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(ScalarTest, RepeatWrapsIntoZeroToLengthIncludingNegatives) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upwards: -1 with length 3 gives -1 + 3 = 2, where fmod would give -1. A
    // length that is zero, negative or NaN gives 0.
    const Case cases[] = {
        {5, 3, 2},       {-1, 3, 2},       {-3, 3, 0}, {3, 3, 0},  {0, 3, 0},
        {7.5f, 2.5f, 0}, {-0.5f, 2, 1.5f}, {1, 0, 0},  {1, -2, 0}, {1, kNaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Repeat(c.t, c.length), c.expected, 1e-6f) << "Repeat(" << c.t << ", " << c.length << ")";
    }
}

TEST(ScalarTest, RepeatNeverReturnsTheLengthItself) {
    // -1e-8 + 360 rounds to 360 in float: the result must still be below the length.
    for (float t : {-1e-8f, -1e-6f, -360.00001f}) {
        const float r = Repeat(t, 360);
        EXPECT_GE(r, 0) << t;
        EXPECT_LT(r, 360) << t;
    }
}

TEST(ScalarTest, PingPongBouncesAndIsSymmetricAboutZero) {
    struct Case {
        float t, expected;
    };
    // With length 2 the pattern repeats after 4: 3 is on the way back, giving 4 - 3 = 1, and -1
    // wraps to 3 and gives the same.
    const Case cases[] = {{0, 0}, {1, 1},  {2, 2},  {3, 1},  {4, 0},
                          {5, 1}, {-1, 1}, {-3, 1}, {-4, 0}, {0.5f, 0.5f}};
    for (const Case& c : cases) EXPECT_NEAR(PingPong(c.t, 2), c.expected, 1e-6f) << c.t;
}

TEST(ScalarTest, LerpAngleAndMoveTowardsAngleTakeTheShorterWayRound) {
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0, 1e-4f);
    EXPECT_NEAR(LerpAngle(0, 270, 0.5f), -45, 1e-4f);
    // t is clamped to 1, and the end is given as -90, the way it was reached, not as 270.
    EXPECT_NEAR(LerpAngle(0, 270, 2), -90, 1e-4f);

    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
    // When the step covers the rest of the way, the target comes back as given, so this is 10 and
    // not 370.
    EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10);
}

TEST(ScalarTest, SignIsPositiveForZero) {
    EXPECT_EQ(Sign(0.0f), 1);
    // Negative zero compares equal to zero, so it counts as positive although its sign bit is set.
    EXPECT_EQ(Sign(-0.0f), 1);
    EXPECT_EQ(Sign(3.0f), 1);
    EXPECT_EQ(Sign(-1e-30f), -1);
}

TEST(ScalarTest, SmoothStepEasesAndClamps) {
    EXPECT_EQ(SmoothStep(0, 10, 0.5f), 5);
    // The curve is t * t * (3 - 2 * t): 0.0625 * 2.5 = 0.15625 here, and 0.5625 * 1.5 = 0.84375 in
    // the next check.
    EXPECT_NEAR(SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(SmoothStep(2, 4, 0.75f), 2 + 2 * 0.84375f, 1e-6f);
    EXPECT_EQ(SmoothStep(0, 10, -1), 0);
    EXPECT_EQ(SmoothStep(0, 10, 2), 10);
}

TEST(ScalarTest, RoundingToIntRoundsHalvesToEvenAndSaturates) {
    struct Case {
        float f;
        int round, floor, ceil;
    };
    // Converting a float outside the int range is undefined in C++, so large values and infinities
    // must be limited to INT_MIN or INT_MAX, and NaN turned into 0, before the cast.
    const Case cases[] = {
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.5f, 2, 2, 3},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2},
        {2.4f, 2, 2, 3},
        {2.6f, 3, 2, 3},
        {3.0f, 3, 3, 3},
        {1e10f, INT_MAX, INT_MAX, INT_MAX},
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},  // 2^31, the first float above INT_MAX
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
        {-1e10f, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX, INT_MAX, INT_MAX},
        {kNaN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.f), c.round) << c.f;
        EXPECT_EQ(FloorToInt(c.f), c.floor) << c.f;
        EXPECT_EQ(CeilToInt(c.f), c.ceil) << c.f;
    }
}

TEST(SmoothDampTest, OneStepMatchesTheSpringFormula) {
    // smoothTime 1, dt 0.1 from rest at 0 toward 10: omega = 2, x = 0.2,
    // decay = 1 / (1 + x + 0.48 x^2 + 0.235 x^3) = 0.818946; output = 10 - 12 * decay, velocity = 4 * decay.
    float velocity = 0;
    // An infinite maximum speed switches the limit off, leaving the bare spring step.
    const float output = SmoothDamp(0, 10, velocity, 1, std::numeric_limits<float>::infinity(), 0.1f);
    EXPECT_NEAR(output, 0.172634f, 1e-5f);
    EXPECT_NEAR(velocity, 3.275789f, 1e-5f);
}

TEST(SmoothDampTest, ConvergesFromEitherSideWithoutOvershoot) {
    for (float start : {0.0f, 20.0f}) {
        float current = start;
        float velocity = 0;
        float previousDistance = std::fabs(10 - start);
        // 180 frames are 3 seconds, ten times the smoothing time. The checks inside the loop are
        // ASSERTs so that the test ends at the first bad frame instead of reporting the rest as
        // well.
        for (int frame = 0; frame < 180; ++frame) {
            current = SmoothDamp(current, 10, velocity, 0.3f, 1000, 1.0f / 60);
            const float distance = std::fabs(10 - current);
            ASSERT_LE(distance, previousDistance) << "frame " << frame;
            ASSERT_TRUE(start < 10 ? current <= 10 : current >= 10) << "frame " << frame << ": " << current;
            previousDistance = distance;
        }
        EXPECT_NEAR(current, 10, 1e-2f);
    }
}

TEST(SmoothDampTest, LandsOnTheTargetAndStopsInsteadOfPassingIt) {
    // A large step would carry the spring past the target.
    float velocity = 50;
    EXPECT_EQ(SmoothDamp(9.9f, 10, velocity, 0.1f, 1000, 0.5f), 10);
    // The velocity must be cleared too, or the next call would start by moving away from the
    // target.
    EXPECT_EQ(velocity, 0);
}

TEST(SmoothDampTest, MaxSpeedLimitsTheSpeed) {
    float current = 0;
    float velocity = 0;
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 120; ++frame) {
        const float previous = current;
        current = SmoothDamp(current, 100, velocity, 0.5f, 2, dt);
        // The real speed is measured from the positions as well as from the reported velocity; the
        // factor 1.001 leaves room for rounding.
        ASSERT_LE((current - previous) / dt, 2 * 1.001f) << "frame " << frame;
        ASSERT_LE(velocity, 2 * 1.001f) << "frame " << frame;
    }
    EXPECT_GT(current, 2.0f);  // moving, at close to full speed after two seconds
}

TEST(SmoothDampTest, DegenerateStepsStayFinite) {
    float velocity = 0;
    EXPECT_EQ(SmoothDamp(3, 3, velocity, 0.2f, 10, 1.0f / 60), 3);
    EXPECT_EQ(velocity, 0);

    velocity = 1;
    // A step of zero must leave position and velocity alone, although a velocity worked out as
    // distance over time would divide by zero.
    EXPECT_EQ(SmoothDamp(0, 10, velocity, 0.2f, 10, 0), 0);  // no time passes
    EXPECT_EQ(velocity, 1);

    velocity = 0;
    const float output = SmoothDamp(0, 10, velocity, 0, std::numeric_limits<float>::infinity(), 1.0f / 60);
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(output, 10, 1e-3f);  // the smoothing time is floored at 0.0001 s: there almost at once
}

TEST(SmoothDampTest, AngleTakesTheShorterWayRound) {
    float current = 350;
    float velocity = 0;
    for (int frame = 0; frame < 240; ++frame) {
        current = SmoothDampAngle(current, 10, velocity, 0.3f, 1000, 1.0f / 60);
        // The angle is not wrapped while it moves, so it climbs from 350 towards 370. That is why
        // the final check uses DeltaAngle, which sees 370 and 10 as the same.
        ASSERT_GE(current, 350) << "frame " << frame;  // through 360, never back down through 180
    }
    EXPECT_NEAR(DeltaAngle(current, 10), 0, 1e-2f);
}

}  // namespace
}  // namespace engine
