/*
 * Checks Evaluate at known points of the easing curves, where the back and elastic curves
 * overshoot, and at and beyond both ends. The last test walks the values the registry lists for
 * Ease, so a curve registered there is covered without a case of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/tween/Ease.h"
#include "tests/TestSupport.h"

namespace {

using engine::Ease;
using engine::Evaluate;

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The points follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // OutExpo at 0.1 is 1 - 2^-1 = 0.5. InBounce mirrors OutBounce, so where the latter touches 1
    // the former touches 0.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::OutBounce, 2 / 2.75f, 1},
        {Ease::OutElastic, 0.1f, 1.25f},  {Ease::InBounce, 1 - 1 / 2.75f, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackAndElasticCurvesLeaveTheRangeOnTheirWay) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1);
}

// Every curve starts exactly at 0 and ends exactly at 1, so tweens land on their values; times outside
// 0..1 are clamped.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    test::TestWorld world;
    const engine::TypeInfo* type = engine::Registry::Global().Find<Ease>();
    ASSERT_NE(type, nullptr);
    for (const auto& [name, value] : type->EnumValues()) {
        const auto ease = static_cast<Ease>(value);
        // Compared exactly, without the tolerance used above, so a formula that only comes close
        // to 0 or 1 fails.
        EXPECT_EQ(Evaluate(ease, 0), 0) << name;
        EXPECT_EQ(Evaluate(ease, 1), 1) << name;
        EXPECT_EQ(Evaluate(ease, -2), 0) << name;
        EXPECT_EQ(Evaluate(ease, 3), 1) << name;
        // NaN compares false with everything, so a plain range check can let it through; it must
        // give 0.
        EXPECT_EQ(Evaluate(ease, NAN), 0) << name;
    }
}

}  // namespace
