/*
 * Checks what rays, sphere casts and overlap tests report about a physics world: which shape,
 * where, with what normal and at what distance. Each test builds its own World, adds bodies
 * through AddBody, or through CreateBody and AddShape, queries without stepping, and compares the
 * answers with values worked out by hand. Parameterised suites repeat one check over several
 * shapes or sizes; the plain tests cover order, layer masks, triggers and arguments that must find
 * nothing. Bodies are told apart by the BodyId kept at creation, and shapes within a body by their
 * index in the order added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::physics {
namespace {

using test::AddBody;
using test::ExpectNear;
using test::StaticAt;

/// A unit square at y = 0 and, when asked, a second one at y = 2 in the same mesh.
struct Squares {
    std::vector<Vector3> vertices{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1},
                                  {-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}};
    // Wound so that the counter-clockwise normal points up: for 0, 2, 1 the edges (2, 0, 2) and
    // (2, 0, 0) have the cross product (0, 4, 0). Vertices 4 to 7 belong to no triangle until
    // WithUpper repeats this pattern with 4 added.
    std::vector<uint32_t> indices{0, 2, 1, 0, 3, 2};

    Squares& WithUpper() {
        indices.insert(indices.end(), {4, 6, 5, 4, 7, 6});
        return *this;
    }
    TriangleMesh Mesh() const { return {vertices, indices}; }
};

struct RayCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the suite
    // and made of letters, digits and underscores.
    const char* name;
    ShapeDef shape;
    Pose body;
    Vector3 origin, direction;
    Vector3 point, normal;
    float distance;
};

class PhysicsRaycastShapes : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRaycastShapes, HitPointNormalAndDistance) {
    World world;
    const RayCase& c = GetParam();
    BodyDef def = StaticAt(c.body.position);
    def.rotation = c.body.rotation;
    def.userData = 11;
    // The parameter is const, so the user data goes on a copy. 11 marks the body and 12 the shape;
    // different numbers expose a swap of the two in ShapeRef.
    ShapeDef shape = c.shape;
    shape.userData = 12;
    const BodyId body = AddBody(world, def, shape);

    // A direction three times as long must not change the distance, which is in world units:
    // BoxTop expects 4.5, not 1.5.
    const std::optional<RayHit> hit = world.Raycast(c.origin, c.direction * 3, 20);

    ASSERT_TRUE(hit);
    ExpectNear(hit->point, c.point, 2e-3f);
    ExpectNear(hit->normal, c.normal, 0.02f);  // about a degree
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
    EXPECT_EQ(hit->collider, (ShapeRef{body, 0, 11, 12}));
}

const Squares kFloor;

// TurnedBoxSide aims at z = 1.5, outside the unturned box's half depth of 0.5; the quarter turn
// lays its length of 4 along z, so the face at x = 0.5 is hit after 4.5. SphereOffAxis meets the
// surface at height sqrt(1 - 0.36) = 0.8, where normal and point are equal. A capsule's 3 is its
// whole length, caps included, so the tip is at 1.5, and CapsuleSide at height 0.9 is still on the
// straight part, which ends at 1. The off-centre sphere tops out at 2 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsRaycastShapes,
                         ::testing::Values(RayCase{"BoxTop",
                                                   {.geometry = Box{{2, 1, 4}}},
                                                   {},
                                                   {0.5f, 5, 1.5f},
                                                   {0, -1, 0},
                                                   {0.5f, 0.5f, 1.5f},
                                                   {0, 1, 0},
                                                   4.5f},
                                           RayCase{"TurnedBoxSide",
                                                   {.geometry = Box{{4, 1, 1}}},
                                                   {{}, Quaternion::Euler(0, 90, 0)},
                                                   {5, 0, 1.5f},
                                                   {-1, 0, 0},
                                                   {0.5f, 0, 1.5f},
                                                   {1, 0, 0},
                                                   4.5f},
                                           RayCase{"SphereOffAxis",
                                                   {.geometry = Sphere{1}},
                                                   {},
                                                   {0.6f, 5, 0},
                                                   {0, -1, 0},
                                                   {0.6f, 0.8f, 0},
                                                   {0.6f, 0.8f, 0},
                                                   4.2f},
                                           RayCase{"CapsuleCap",
                                                   {.geometry = Capsule{0.5f, 3}},
                                                   {},
                                                   {0, 5, 0},
                                                   {0, -1, 0},
                                                   {0, 1.5f, 0},
                                                   {0, 1, 0},
                                                   3.5f},
                                           RayCase{"CapsuleSide",
                                                   {.geometry = Capsule{0.5f, 3}},
                                                   {},
                                                   {-5, 0.9f, 0},
                                                   {1, 0, 0},
                                                   {-0.5f, 0.9f, 0},
                                                   {-1, 0, 0},
                                                   4.5f},
                                           RayCase{"CapsuleAlongX",
                                                   {.geometry = Capsule{0.5f, 3, CapsuleAxis::X}},
                                                   {},
                                                   {5, 0, 0},
                                                   {-1, 0, 0},
                                                   {1.5f, 0, 0},
                                                   {1, 0, 0},
                                                   3.5f},
                                           RayCase{"CapsuleAlongZ",
                                                   {.geometry = Capsule{0.5f, 3, CapsuleAxis::Z}},
                                                   {},
                                                   {0, 0, -5},
                                                   {0, 0, 1},
                                                   {0, 0, -1.5f},
                                                   {0, 0, -1},
                                                   3.5f},
                                           RayCase{"ShapeCentredOffTheBody",
                                                   {.geometry = Sphere{1}, .center = {0, 2, 0}},
                                                   {{10, 0, 0}, {}},
                                                   {10, 10, 0},
                                                   {0, -1, 0},
                                                   {10, 3, 0},
                                                   {0, 1, 0},
                                                   7},
                                           RayCase{"MeshFromAbove",
                                                   {.geometry = kFloor.Mesh()},
                                                   {{0, 1, 0}, {}},
                                                   {0.2f, 5, 0.3f},
                                                   {0, -1, 0},
                                                   {0.2f, 1, 0.3f},
                                                   {0, 1, 0},
                                                   4},
                                           RayCase{"MeshFromBelowFacesTheRay",
                                                   {.geometry = kFloor.Mesh()},
                                                   {{0, 1, 0}, {}},
                                                   {0.2f, -5, 0.3f},
                                                   {0, 1, 0},
                                                   {0.2f, 1, 0.3f},
                                                   {0, -1, 0},
                                                   6},
                                           RayCase{"TurnedMesh",
                                                   {.geometry = kFloor.Mesh(),
                                                    .rotation = Quaternion::Euler(0, 0, 90)},
                                                   {},
                                                   {-5, 0.2f, 0.3f},
                                                   {1, 0, 0},
                                                   {0, 0.2f, 0.3f},
                                                   {-1, 0, 0},
                                                   5}),
                         [](const auto& info) { return info.param.name; });

// Rays from many heights, down to a centimetre, onto floors from small to very large, straight down and
// slanted: each hits the top face exactly however large the box (the library's own cast drifts by
// centimetres on large ones, and misses rays that start close to them).
class PhysicsRaycastLargeBoxes : public ::testing::TestWithParam<float> {};

TEST_P(PhysicsRaycastLargeBoxes, HitTheTopFaceExactly) {
    World world;
    const float size = GetParam();
    const BodyId floor = AddBody(world, StaticAt({0, -1, 0}), {.geometry = Box{{size, 2, size}}});
    for (int i = 0; i < 100; ++i) {
        // Spreads a 10 by 10 grid of starts over x and z from -1 to 0.8, while the height climbs
        // from 0.01 to 1.99. The integer division i / 10 picks the row.
        const Vector3 origin{0.2f * float(i % 10) - 1, 0.01f + 0.02f * float(i), 0.2f * float(i / 10) - 1};
        // Even rays slant, yet stay over the smallest box, which reaches 2 from the middle: number
        // 98 starts at x = 0.6 and height 1.97 and lands near x = 1.19.
        const Vector3 direction = i % 2 ? Vector3{0, -1, 0} : Vector3{0.3f, -1, -0.2f};
        const std::optional<RayHit> hit = world.Raycast(origin, direction, 20);
        ASSERT_TRUE(hit) << i;
        EXPECT_NEAR(hit->point.y, 0, 1e-5f) << i;
        ExpectNear(hit->normal, {0, 1, 0}, 1e-5f);
        // The slanted direction is about 1.06 long, so the distance is checked against the real
        // gap between start and hit point, not a multiple of the direction.
        EXPECT_NEAR(hit->distance, (origin - hit->point).Magnitude(), 1e-4f) << i;
        EXPECT_EQ(hit->collider.body, floor);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhysicsRaycastLargeBoxes, ::testing::Values(4.0f, 40.0f, 400.0f, 4000.0f));

// Bodies are added farthest first, and the compound's lower box before its upper one, so a list in
// order of creation would fail. From y = 10 the ray meets surfaces at 4, -0.5, -2.5 and -5.5,
// which gives distances of 6, 10.5, 12.5 and 15.5.
TEST(PhysicsQuery, RaycastAllGivesEachShapeOnceNearestFirst) {
    World world;
    const BodyId ball = AddBody(world, StaticAt({0, -6, 0}), {.geometry = Sphere{0.5f}});
    const BodyId compound = world.CreateBody(StaticAt({})).body;
    world.AddShape(compound, {.geometry = Box{}, .center = {0, -3, 0}});
    world.AddShape(compound, {.geometry = Box{}, .center = {0, -1, 0}});
    Squares squares;
    // The ray at x = z = 0 crosses both squares, and in each it runs through the diagonal that two
    // triangles share. One shape still gives one hit, the nearest.
    const BodyId mesh = AddBody(world, StaticAt({0, 2, 0}), {.geometry = squares.WithUpper().Mesh()});

    const std::vector<RayHit> hits = world.RaycastAll({0, 10, 0}, {0, -1, 0}, 20);

    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider.body, mesh);  // its upper square only
    EXPECT_NEAR(hits[0].distance, 6, 1e-3f);
    EXPECT_EQ(hits[1].collider, (ShapeRef{compound, 1, 0, 0}));
    EXPECT_NEAR(hits[1].distance, 10.5f, 1e-3f);
    EXPECT_EQ(hits[2].collider, (ShapeRef{compound, 0, 0, 0}));
    EXPECT_EQ(hits[3].collider.body, ball);
    EXPECT_NEAR(hits[3].distance, 15.5f, 1e-3f);
}

TEST(PhysicsQuery, RaycastSeesOnlyTheLayersOfItsMask) {
    World world;
    BodyDef nearDef = StaticAt({2, 0, 0});
    nearDef.layer = 3;
    const BodyId nearBox = AddBody(world, nearDef, {.geometry = Box{}});
    const BodyId farBox = AddBody(world, StaticAt({5, 0, 0}), {.geometry = Box{}});
    world.IgnoreLayerCollision(0, 3);  // contacts only: queries follow their mask

    const struct {
        uint32_t mask;
        BodyId expected;
    } cases[] = {{kAllLayers, nearBox}, {~(1u << 3), farBox}, {1u << 3, nearBox}, {1u << 0, farBox}, {0, {}}};
    for (const auto& c : cases) {
        const std::optional<RayHit> hit = world.Raycast({}, {1, 0, 0}, 10, c.mask);
        // A miss is turned into the default BodyId, so the zero mask fits the same comparison as
        // the rows that expect a body.
        EXPECT_EQ(hit ? hit->collider.body : BodyId{}, c.expected) << "mask " << c.mask;
    }
}

// The trigger stands in front of the solid wall, so the first result shows the choice made: the
// zone when triggers collide, the wall when they are ignored.
TEST(PhysicsQuery, TriggersAreSeenOrPassedOverAsAsked) {
    World world;
    const BodyId zone = AddBody(world, StaticAt({2, 0, 0}), {.geometry = Box{}, .isTrigger = true});
    const BodyId wall = AddBody(world, StaticAt({5, 0, 0}), {.geometry = Box{}});

    for (const auto& [triggers, expected] :
         {std::pair{QueryTriggers::Collide, zone}, std::pair{QueryTriggers::Ignore, wall}}) {
        const std::optional<RayHit> ray = world.Raycast({}, {1, 0, 0}, 10, kAllLayers, triggers);
        const std::optional<RayHit> sweep = world.SphereCast({}, 0.3f, {1, 0, 0}, 10, kAllLayers, triggers);
        const std::vector<RayHit> all = world.RaycastAll({}, {1, 0, 0}, 10, kAllLayers, triggers);
        // The sphere spans x from 2.3 to 4.7 and so reaches both the zone, which ends at 2.5, and
        // the wall, which begins at 4.5.
        const std::vector<ShapeRef> overlap = world.OverlapSphere({3.5f, 0, 0}, 1.2f, kAllLayers, triggers);
        ASSERT_TRUE(ray && sweep && !all.empty() && !overlap.empty());
        EXPECT_EQ(ray->collider.body, expected);
        EXPECT_EQ(sweep->collider.body, expected);
        EXPECT_EQ(all.front().collider.body, expected);
        EXPECT_EQ(overlap.front().body, expected);
        EXPECT_EQ(all.size(), overlap.size());
    }
}

class PhysicsStartingInside : public ::testing::TestWithParam<ShapeGeometry> {};

// The cast sphere of radius 0.2 also begins wholly inside each tested shape. Leaving the shape
// must not count as a hit either, so the wall's top at y = -4.5 comes first: after 4.5 for the ray
// and 0.2 less for the sphere, because a sweep's distance is how far its centre moves.
TEST_P(PhysicsStartingInside, RayAndSphereCastPassOverTheShapeTheyStartIn) {
    World world;
    AddBody(world, StaticAt({}), {.geometry = GetParam()});
    const BodyId wall = AddBody(world, StaticAt({0, -5, 0}), {.geometry = Box{{4, 1, 4}}});

    const std::optional<RayHit> ray = world.Raycast({}, {0, -1, 0});
    const std::optional<RayHit> sweep = world.SphereCast({}, 0.2f, {0, -1, 0});

    ASSERT_TRUE(ray && sweep);
    EXPECT_EQ(ray->collider.body, wall);
    EXPECT_NEAR(ray->distance, 4.5f, 1e-3f);
    EXPECT_EQ(sweep->collider.body, wall);
    EXPECT_NEAR(sweep->distance, 4.3f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsStartingInside,
                         ::testing::Values(ShapeGeometry(Box{{1, 1, 1}}), ShapeGeometry(Sphere{0.7f}),
                                           ShapeGeometry(Capsule{0.5f, 2})));

// The distance is the travel of the sphere's centre, while the point lies on the surface struck.
// Over the box the centre stops at 0.5 + 0.5 = 1, four below its start at 5.
TEST(PhysicsQuery, SphereCastHitsWhereTheSphereFirstTouches) {
    World world;
    const BodyId box = AddBody(world, StaticAt({}), {.geometry = Box{{2, 1, 2}}});
    const BodyId ball = AddBody(world, StaticAt({10, 0, 0}), {.geometry = Sphere{1}});

    const std::optional<RayHit> top = world.SphereCast({0.2f, 5, 0}, 0.5f, {0, -1, 0}, 10);
    const std::optional<RayHit> side = world.SphereCast({10.6f, 5, 0}, 0.5f, {0, -1, 0}, 10);
    const std::optional<RayHit> past = world.SphereCast({11.6f, 5, 0}, 0.5f, {0, -1, 0}, 10);

    ASSERT_TRUE(top && side);
    EXPECT_EQ(top->collider.body, box);
    EXPECT_NEAR(top->distance, 4, 1e-3f);
    ExpectNear(top->point, {0.2f, 0.5f, 0}, 1e-3f);
    ExpectNear(top->normal, {0, 1, 0}, 1e-3f);
    // The centres are 1.5 m apart at first touch.
    const float touchY = std::sqrt(1.5f * 1.5f - 0.6f * 0.6f);
    EXPECT_EQ(side->collider.body, ball);
    EXPECT_NEAR(side->distance, 5 - touchY, 1e-3f);
    // The normal runs from the ball's centre to the moving sphere's, a length of 1.5 before the
    // division. The ball's radius is 1, so the same unit vector added to its centre gives the
    // point.
    ExpectNear(side->normal, Vector3(0.6f, touchY, 0) / 1.5f, 1e-3f);
    ExpectNear(side->point, Vector3(10, 0, 0) + Vector3(0.6f, touchY, 0) / 1.5f, 1e-3f);
    EXPECT_FALSE(past);
}

TEST(PhysicsQuery, OverlapSphereTestsTheShapesNotTheirBounds) {
    World world;
    const BodyId box = AddBody(world, StaticAt({}), {.geometry = Box{{2, 2, 2}}});
    const BodyId compound = world.CreateBody(StaticAt({10, 0, 0})).body;
    world.AddShape(compound, {.geometry = Sphere{0.5f}, .center = {-2, 0, 0}});
    world.AddShape(compound, {.geometry = Sphere{0.5f}, .center = {2, 0, 0}});

    EXPECT_TRUE(world.OverlapSphere({1.4f, 1.4f, 0}, 0.5f).empty());  // bounds overlap, shapes 6.6 cm apart
    const std::vector<ShapeRef> justBox{{box, 0, 0, 0}};
    // The box's edge at (1, 1) is 0.3 * sqrt(2), about 0.42, from this centre, so a radius of 0.5
    // now reaches it.
    EXPECT_EQ(world.OverlapSphere({1.3f, 1.3f, 0}, 0.5f), justBox);
    EXPECT_EQ(world.OverlapSphere({0, 0.2f, 0}, 0.1f), justBox);  // wholly inside
    EXPECT_EQ(world.OverlapSphere({12.5f, 0, 0}, 0.2f), (std::vector<ShapeRef>{{compound, 1, 0, 0}}));
    // Spans x from 0 to 12 and so meets all three shapes. Vectors compare by position, so this
    // also fixes the order: by body as created, then by shape index.
    EXPECT_EQ(
        world.OverlapSphere({6, 0, 0}, 6),
        (std::vector{ShapeRef{box, 0, 0, 0}, ShapeRef{compound, 0, 0, 0}, ShapeRef{compound, 1, 0, 0}}));
}

TEST(PhysicsQuery, LongRaysReachFarButNotPastTheQueryLimit) {
    World world;
    const BodyId far = AddBody(world, StaticAt({0, 0, 900}), {.geometry = Box{}});
    // Its near face lies 9.5 beyond kMaxQueryDistance, so the ray must stop short of it.
    AddBody(world, StaticAt({0, 0, -(kMaxQueryDistance + 10)}), {.geometry = Box{}});

    const std::optional<RayHit> hit = world.Raycast({}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.body, far);
    EXPECT_NEAR(hit->distance, 899.5f, 0.01f);
    EXPECT_FALSE(world.Raycast({}, {0, 0, -1}));
}

// The box fills -5 to 5 on each axis, so a sound ray from above would hit it after 5, and an
// overlap at the origin would find it. Each empty answer thus comes from the one bad argument in
// its call: a zero or NaN direction, a distance that isn't positive, a NaN position, or a radius
// that is zero, negative or NaN.
TEST(PhysicsQuery, MeaninglessQueriesFindNothing) {
    World world;
    AddBody(world, StaticAt({}), {.geometry = Box{{10, 10, 10}}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 above{0, 10, 0}, down{0, -1, 0};

    EXPECT_FALSE(world.Raycast(above, {}, 20));
    EXPECT_FALSE(world.Raycast(above, down, -1));
    EXPECT_FALSE(world.Raycast(above, down, 0));
    EXPECT_FALSE(world.Raycast(above, down, nan));
    EXPECT_FALSE(world.Raycast({nan, 10, 0}, down, 20));
    EXPECT_FALSE(world.Raycast(above, {0, nan, 0}, 20));
    EXPECT_TRUE(world.RaycastAll(above, {}, 20).empty());
    EXPECT_FALSE(world.SphereCast(above, 0, down, 20));
    EXPECT_FALSE(world.SphereCast(above, nan, down, 20));
    EXPECT_TRUE(world.OverlapSphere({}, -1).empty());
    EXPECT_TRUE(world.OverlapSphere({nan, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace engine::physics
