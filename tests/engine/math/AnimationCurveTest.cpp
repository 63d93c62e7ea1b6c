/*
 * Checks a curve's value at its keys, between them and outside their range, and how its keys are
 * kept in order. Between two keys the value follows a Hermite with the left key's out slope and
 * the right key's in slope; outside, the nearest key's value holds. Keyframes are written as time,
 * value, in tangent, out tangent.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Sample {
    float t, expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << "at t = " << s.t;
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    ExpectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}});
    // A lone key holds its value at all times; its slopes of 3 are ignored.
    ExpectSamples(AnimationCurve({{2, 7, 3, 3}}), {{-1, 7}, {2, 7}, {5, 7}});
}

TEST(AnimationCurveTest, LinearAtKeysBetweenAndOutside) {
    ExpectSamples(AnimationCurve::Linear(1, 10, 3, 20),
                  {{1, 10}, {3, 20}, {2, 15}, {1.5f, 12.5f}, {0, 10}, {-100, 10}, {4, 20}, {1e9f, 20}});
}

TEST(AnimationCurveTest, EaseInOutHasFlatEnds) {
    // Zero tangents make the Hermite the smoothstep 3s^2 - 2s^3: 0.15625 at s = 0.25.
    ExpectSamples(AnimationCurve::EaseInOut(2, 10, 4, 20),
                  {{2, 10}, {2.5f, 11.5625f}, {3, 15}, {3.5f, 18.4375f}, {4, 20}});
    ExpectSamples(AnimationCurve::Constant(0, 1, 4), {{-1, 4}, {0.3f, 4}, {2, 4}});
}

TEST(AnimationCurveTest, TangentsAreSlopesPerUnitOfTime) {
    // Keys two seconds apart: the slopes +1 and -1 scale to +2 and -2 over the segment, and the
    // Hermite at its middle is (2 - -2) / 8 = 0.5.
    const AnimationCurve hump({{0, 0, 0, 1}, {2, 0, -1, 0}});
    ExpectSamples(hump, {{0, 0}, {1, 0.5f}, {2, 0}});
    // Slope 1 on both sides of each key: a straight line, whatever the span.
    ExpectSamples(AnimationCurve({{0, 0, 1, 1}, {4, 4, 1, 1}}), {{1, 1}, {2.5f, 2.5f}});
}

TEST(AnimationCurveTest, PicksTheSegmentAroundT) {
    // The last segment has flat ends, so its middle is halfway: (0 + 5) / 2 = 2.5. At an inner
    // key, such as 1 or 3, the segments on both sides agree on the key's value.
    const AnimationCurve curve({{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 0, 0, 0}, {4, 5, 0, 0}});
    ExpectSamples(curve, {{0.5f, 0.5f}, {1, 1}, {3, 0}, {3.5f, 2.5f}, {4, 5}});
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    const AnimationCurve curve({{3, 30}, {1, 10}, {2, 20}});
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 1);
    EXPECT_EQ(curve.keys[2].time, 3);

    AnimationCurve added;
    // AddKey returns the index the key lands on: 1 goes before 5 at index 0, and 3 between them at
    // index 1.
    EXPECT_EQ(added.AddKey(5, 50), 0);
    EXPECT_EQ(added.AddKey(1, 10), 0);
    EXPECT_EQ(added.AddKey(3, 30), 1);
    EXPECT_EQ(added.AddKey(3, 99), -1);  // a key already has that time
    EXPECT_EQ(added.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    ASSERT_EQ(added.keys.size(), 3u);
    // The refused key at time 3 did not replace the value 30 with 99.
    EXPECT_EQ(added.keys[1], (Keyframe{3, 30}));
    EXPECT_NEAR(added.Evaluate(4), 40, 1e-5f);
}

TEST(AnimationCurveTest, InfiniteTangentsHoldAStepAndNaNTimesStaySafe) {
    // An infinite slope on either side of a segment holds the left key's value until the right
    // key's time is reached.
    const AnimationCurve step({{0, 1, 0, kInfinity}, {1, 2, 0, 0}, {2, 3, -kInfinity, 0}});
    ExpectSamples(step, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 2}, {1.5f, 2}, {2, 3}});

    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(linear.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);

    // NaN compares false with every number, so sorting by a plain less-than would be unreliable;
    // the finite keys must still come first and in order.
    const AnimationCurve bad({{std::numeric_limits<float>::quiet_NaN(), 9}, {1, 1}, {0, 0}});
    EXPECT_EQ(bad.keys[0].time, 0);
    EXPECT_EQ(bad.keys[1].time, 1);
    bad.Evaluate(0.5f);  // must not crash
}

}  // namespace
}  // namespace engine
