/*
 * Covers repeatable sequences, range limits and the shared source that a new world seeds from its
 * options; only the last test touches that shared state.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

using engine::Random;

TEST(RandomTest, SameSeedSameSequenceOtherSeedAnother) {
    Random a(7), b(7), c(8);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 16; ++i) {
        sa.push_back(a.Next());
        sb.push_back(b.Next());
        sc.push_back(c.Next());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    a.Seed(7);
    EXPECT_EQ(a.Next(), sa[0]);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
        EXPECT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2})) << "every value of the range comes up";
    EXPECT_EQ(r.Range(5, 5), 5);
    // With nothing between the bounds, equal or reversed, the first argument comes back.
    EXPECT_EQ(r.Range(5, 1), 5);
    // The span from min to max is 2^32 - 1, too large for an int, so the width has to be computed
    // without signed overflow.
    const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, TheWorldSourceFollowsItsSeed) {
    engine::WorldOptions options;
    options.seed = 42;
    std::vector<uint32_t> draws;
    for (int run = 0; run < 2; ++run) {
        // The world ends with each pass, so the second one has to seed the shared source afresh to
        // repeat the draw.
        engine::World world(options);
        draws.push_back(Random::Shared().Next());
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(draws[0], Random(42).Next());
}

}  // namespace
