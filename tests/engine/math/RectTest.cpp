/*
 * Checks a rectangle stored as a corner and a size, and its point and overlap tests at the edges,
 * where mistakes are likeliest. Both tests treat touching a maximum edge as being outside.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

TEST(RectTest, EdgesCentreAndSize) {
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.XMin(), 10);
    EXPECT_EQ(r.XMax(), 40);
    EXPECT_EQ(r.YMin(), 20);
    EXPECT_EQ(r.YMax(), 60);
    EXPECT_EQ(r.Center(), (Vector2{25, 40}));
    EXPECT_EQ(r.Size(), (Vector2{30, 40}));
    // MinMaxRect takes edges, not a size: the width is 40 - 10 = 30 and the height 60 - 20 = 40.
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
}

TEST(RectTest, ContainsIncludesTheMinimumEdgesAndExcludesTheMaximumEdges) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Leaving out the maximum edges means a point on a border shared by two neighbouring
    // rectangles belongs to one of them.
    const Case cases[] = {
        {{0, 0}, true},  {{5, 2}, true},       {{9.99f, 4.99f}, true}, {{10, 2}, false},
        {{5, 5}, false}, {{-0.01f, 2}, false}, {{10, 5}, false},       {{0, 4.99f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << Show(c.point);
}

TEST(RectTest, OverlapsOnlyWhenTheInteriorsIntersect) {
    const Rect r{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true}, {{2, 2, 1, 1}, true},   {{-5, -5, 30, 30}, true}, {{10, 0, 5, 5}, false},
        {{0, 10, 5, 5}, false}, {{-5, 0, 5, 5}, false}, {{20, 20, 1, 1}, false},  {{9.9f, 9.9f, 1, 1}, true},
    };
    // Overlap must not depend on the order, so each pair is tested both ways.
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.x << "," << c.other.y;
    }
}

}  // namespace
}  // namespace engine
