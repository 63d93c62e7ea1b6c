/*
 * Checks how a World deals with bad input: definitions it must refuse, setters given impossible
 * values, useless time steps and handles of destroyed bodies. A refusal has to be visible, through
 * an error text, a false result or a neutral value, and must leave the world as it was. The tables
 * hold one fault per case, and each test then looks for side effects by reading state back,
 * casting a ray or adding something valid. Further tests fix how shape indices and body slots are
 * given out after a removal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/physics/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::physics {
namespace {

using test::AddBody;
using test::Dynamic;
using test::StaticAt;
using test::Steps;
using ::testing::HasSubstr;

// NaN compares false with everything, so a check such as "value <= 0" lets it through. Infinity
// passes a check for being positive. Both therefore need cases of their own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A single change to an otherwise valid definition, with a piece of text the error must contain so
// that the refusal is known to be for the right reason.
struct BadBody {
    const char* name;
    std::function<void(BodyDef&)> spoil;
    const char* mentions;
};

class PhysicsRefusedBody : public ::testing::TestWithParam<BadBody> {};

TEST_P(PhysicsRefusedBody, CreateBodySaysWhyAndMakesNothing) {
    World world;
    BodyDef def = Dynamic({});
    GetParam().spoil(def);

    const BodyResult result = world.CreateBody(def);

    EXPECT_THAT(result.error, HasSubstr(GetParam().mentions));
    // The handle must be null as well as invalid, so a caller can tell failure from the result
    // alone.
    EXPECT_TRUE(result.body.IsNull());
    EXPECT_FALSE(world.IsValid(result.body));
}

// The wanted text is only a fragment of the message. "got -1" checks that the offending value is
// quoted, and "velocit" fits both the singular and the plural. Layers are refused at -1 and at 32.
INSTANTIATE_TEST_SUITE_P(
    Definitions, PhysicsRefusedBody,
    ::testing::Values(
        BadBody{"ZeroMass", [](BodyDef& d) { d.mass = 0; }, "mass"},
        BadBody{"NegativeMass", [](BodyDef& d) { d.mass = -1; }, "got -1"},
        BadBody{"NaNMass", [](BodyDef& d) { d.mass = kNaN; }, "mass"},
        BadBody{"NegativeDamping", [](BodyDef& d) { d.linearDamping = -0.1f; }, "linear damping"},
        BadBody{"InfiniteDamping", [](BodyDef& d) { d.angularDamping = kInf; }, "angular damping"},
        BadBody{"LayerPastTheLast", [](BodyDef& d) { d.layer = 32; }, "layer"},
        BadBody{"NegativeLayer", [](BodyDef& d) { d.layer = -1; }, "layer"},
        BadBody{"NaNPosition", [](BodyDef& d) { d.position.y = kNaN; }, "position"},
        BadBody{"ZeroRotation",
                [](BodyDef& d) {
                    // A quaternion of length zero cannot be normalised and so describes no
                    // rotation.
                    d.rotation = {0, 0, 0, 0};
                },
                "rotation"},
        BadBody{"InfiniteVelocity", [](BodyDef& d) { d.linearVelocity.x = kInf; }, "velocit"},
        BadBody{"NaNCentreOfMass", [](BodyDef& d) { d.centerOfMass = Vector3(kNaN, 0, 0); }, "centre"}),
    [](const auto& info) { return info.param.name; });

// Vertices 0, 1 and 3 lie on one line along x, while 0, 1 and 2 form a real triangle. The index
// lists below rely on this.
const std::vector<Vector3> kTriangleVertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}};
const std::vector<uint32_t> kFourIndices{0, 1, 2, 0};
const std::vector<uint32_t> kOutOfRange{0, 1, 7};
// The first triangle, 0 1 3, is flat because its corners are in line. The second, 2 2 1, repeats a
// corner. Nothing is left once both are dropped.
const std::vector<uint32_t> kOnlyDegenerate{0, 1, 3, 2, 2, 1};
// A valid triangle whose winding gives it a normal pointing up. Tests use it where the mesh itself
// is fine and something else is to be refused.
const std::vector<uint32_t> kOneTriangle{0, 2, 1};

struct BadShape {
    const char* name;
    ShapeDef shape;
    const char* mentions;
};

class PhysicsRefusedShape : public ::testing::TestWithParam<BadShape> {};

TEST_P(PhysicsRefusedShape, AddShapeSaysWhyAndLeavesTheBodyAlone) {
    World world;
    const BodyId body = world.CreateBody(StaticAt({})).body;

    const ShapeResult result = world.AddShape(body, GetParam().shape);

    EXPECT_THAT(result.error, HasSubstr(GetParam().mentions));
    EXPECT_EQ(result.shape, -1);
    // The ray goes down through x = z = 0.2, close to the body's origin, where a shape that had
    // been added in spite of the error could be hit.
    EXPECT_FALSE(world.Raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
    // The next valid shape gets index 0, so the refused one used up no index.
    EXPECT_EQ(world.AddShape(body, {.geometry = Sphere{}}).shape, 0);
}

// Four indices and none at all give the same complaint about threes. Index 7 is out of range
// because there are 4 vertices, 0 to 3. The last case has sound geometry and is refused only for
// being a trigger.
INSTANTIATE_TEST_SUITE_P(
    Definitions, PhysicsRefusedShape,
    ::testing::Values(BadShape{"FlatBox", {.geometry = Box{{1, 0, 1}}}, "[1, 0, 1]"},
                      BadShape{"NegativeBox", {.geometry = Box{{1, 1, -2}}}, "box size"},
                      BadShape{"NaNBox", {.geometry = Box{{kNaN, 1, 1}}}, "box size"},
                      BadShape{"ZeroSphere", {.geometry = Sphere{0}}, "sphere radius"},
                      BadShape{"NegativeCapsuleRadius", {.geometry = Capsule{-0.5f, 2}}, "capsule radius"},
                      BadShape{"InfiniteCapsuleHeight", {.geometry = Capsule{0.5f, kInf}}, "capsule height"},
                      BadShape{"NegativeCapsuleHeight", {.geometry = Capsule{0.5f, -1}}, "got -1"},
                      BadShape{"NaNCentre", {.geometry = Sphere{}, .center = {0, kNaN, 0}}, "centre"},
                      BadShape{"ZeroRotation", {.geometry = Sphere{}, .rotation = {0, 0, 0, 0}}, "rotation"},
                      BadShape{"IndicesNotInThrees",
                               {.geometry = TriangleMesh{kTriangleVertices, kFourIndices}},
                               "three indices"},
                      BadShape{
                          "NoIndices", {.geometry = TriangleMesh{kTriangleVertices, {}}}, "three indices"},
                      BadShape{"IndexOutOfRange",
                               {.geometry = TriangleMesh{kTriangleVertices, kOutOfRange}},
                               "uses vertex 7 of 4"},
                      BadShape{"OnlyDegenerateTriangles",
                               {.geometry = TriangleMesh{kTriangleVertices, kOnlyDegenerate}},
                               "no triangle"},
                      BadShape{"TriggerMesh",
                               {.geometry = TriangleMesh{kTriangleVertices, kOneTriangle}, .isTrigger = true},
                               "trigger"}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsInput, MeshDropsDegenerateTrianglesAndKeepsTheRest) {
    World world;
    // A 2 m square as two triangles, plus one triangle along a line and one with a repeated corner.
    const std::vector<Vector3> vertices{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0, 0}};
    // In threes: 0 2 1 and 0 3 2 are the halves of the square, 0 4 2 runs along its diagonal
    // through the centre, and 3 3 1 repeats a corner. The bad ones stand between and after the
    // good ones, so dropping must not disturb what follows.
    const std::vector<uint32_t> indices{0, 2, 1, 0, 4, 2, 0, 3, 2, 3, 3, 1};
    const BodyId body = world.CreateBody(StaticAt({})).body;

    const ShapeResult result = world.AddShape(body, {.geometry = TriangleMesh{vertices, indices}});

    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.droppedTriangles, 2);
    // One point lies on each side of the diagonal x = z, so each ray tests a different half. From
    // height 3 to the square at 0 the distance is 3.
    for (const Vector3 at : {Vector3(0.5f, 3, -0.3f), Vector3(-0.5f, 3, 0.3f)}) {
        const std::optional<RayHit> hit = world.Raycast(at, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 3, 1e-4f);
    }
}

// A triangle mesh may sit on a static or kinematic body and must be its only solid shape. The rule
// is checked from each side: mesh before box, box before mesh, and a change of type after the mesh
// is in place.
TEST(PhysicsInput, TriangleMeshesStayOffDynamicBodiesAndAlone) {
    World world;
    const TriangleMesh mesh{kTriangleVertices, kOneTriangle};
    const BodyId moving = world.CreateBody(Dynamic({})).body;
    EXPECT_THAT(world.AddShape(moving, {.geometry = mesh}).error, HasSubstr("dynamic"));

    const BodyId ground = world.CreateBody(StaticAt({})).body;
    ASSERT_EQ(world.AddShape(ground, {.geometry = mesh}).shape, 0);
    EXPECT_THAT(world.AddShape(ground, {.geometry = Box{}}).error, HasSubstr("only solid shape"));
    // A trigger is not solid, so it may join the mesh. It gets index 1, which the box refused just
    // before did not use up.
    EXPECT_EQ(world.AddShape(ground, {.geometry = Box{}, .isTrigger = true}).shape, 1);
    EXPECT_FALSE(world.SetType(ground, BodyType::Dynamic));
    EXPECT_TRUE(world.SetType(ground, BodyType::Kinematic));

    const BodyId block = AddBody(world, StaticAt({5, 0, 0}), {.geometry = Box{}});
    EXPECT_THAT(world.AddShape(block, {.geometry = mesh}).error, HasSubstr("only solid shape"));
}

// No step is run, so nothing but a setter that wrongly took effect could change the values read
// back at the end.
TEST(PhysicsInput, RefusedSettingsChangeNothing) {
    World world;
    const BodyId body = AddBody(world, Dynamic({0, 1, 0}, 3), {.geometry = Box{}});

    EXPECT_FALSE(world.SetMass(body, 0));
    EXPECT_FALSE(world.SetMass(body, kNaN));
    EXPECT_FALSE(world.SetLinearDamping(body, -1));
    EXPECT_FALSE(world.SetAngularDamping(body, kNaN));
    EXPECT_FALSE(world.SetLayer(body, 32));
    EXPECT_FALSE(world.SetCenterOfMass(body, Vector3(kInf, 0, 0)));
    EXPECT_FALSE(world.SetPose(body, {{kNaN, 0, 0}, {}}));
    EXPECT_FALSE(world.SetPose(body, {{}, {0, 0, 0, 0}}));
    EXPECT_FALSE(world.SetLinearVelocity(body, {0, kInf, 0}));
    EXPECT_FALSE(world.AddForce(body, {kNaN, 0, 0}));
    EXPECT_FALSE(world.SetGravity({0, kNaN, 0}));
    EXPECT_FALSE(world.IgnoreLayerCollision(-1, 2));
    // The layer pair is tried with the bad number in first and in second place, so both arguments
    // need the check.
    EXPECT_FALSE(world.IgnoreLayerCollision(2, 32));
    // This is a query, not a setter: for a layer out of range it answers false.
    EXPECT_FALSE(world.LayersCollide(0, 32));

    EXPECT_EQ(world.Mass(body), 3);
    EXPECT_EQ(world.LinearDamping(body), 0);
    EXPECT_EQ(world.Layer(body), 0);
    EXPECT_EQ(world.PoseOf(body).position, Vector3(0, 1, 0));
    EXPECT_EQ(world.Gravity(), Vector3(0, -9.81f, 0));
}

TEST(PhysicsInput, StepsThatAreNotPositiveDoNothing) {
    World world;
    const BodyId body = AddBody(world, Dynamic({0, 1, 0}), {.geometry = Box{}});
    // NaN and infinity would slip past a plain test for "dt <= 0". Gravity acts on this body, so a
    // step that ran would show up in its velocity as well as its position.
    for (const float dt : {0.0f, -0.02f, kNaN, kInf}) world.Step(dt);
    EXPECT_EQ(world.PoseOf(body).position, Vector3(0, 1, 0));
    EXPECT_EQ(world.LinearVelocity(body), Vector3());
}

// Shape indices are stable: removing shape 1 leaves shape 2 as 2, and a new shape gets 3 instead
// of filling the gap. Code that keeps an index from an event or a ray hit depends on this.
TEST(PhysicsInput, RemovedShapeKeepsTheOtherIndices) {
    World world;
    const BodyId body = world.CreateBody(StaticAt({})).body;
    world.AddShape(body, {.geometry = Box{}, .center = {-3, 0, 0}, .userData = 1});
    world.AddShape(body, {.geometry = Box{}, .center = {0, 0, 0}, .userData = 2});
    world.AddShape(body, {.geometry = Box{}, .center = {3, 0, 0}, .userData = 3});

    ASSERT_TRUE(world.RemoveShape(body, 1));
    // Removing the same shape twice, or an index that never existed, fails without harm to the
    // other shapes.
    EXPECT_FALSE(world.RemoveShape(body, 1));
    EXPECT_FALSE(world.RemoveShape(body, 9));

    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}));
    const std::optional<RayHit> right = world.Raycast({3, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->collider.shape, 2);
    EXPECT_EQ(right->collider.shapeUserData, 3u);
    EXPECT_EQ(world.AddShape(body, {.geometry = Sphere{}}).shape, 3);
}

// Body slots are reused, unlike shape indices. The second body gets the first one's index with
// another generation, and that difference is what makes the old handle invalid.
TEST(PhysicsInput, DestroyedBodysHandleGoesStaleWhileItsSlotServesAgain) {
    World world;
    const BodyId first = AddBody(world, StaticAt({}), {.geometry = Box{}});
    world.DestroyBody(first);
    const BodyId second = AddBody(world, StaticAt({}), {.geometry = Box{}});

    EXPECT_FALSE(world.IsValid(first));
    EXPECT_FALSE(world.IsValid(BodyId{}));
    EXPECT_TRUE(world.IsValid(second));
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_EQ(world.Raycast({0, 5, 0}, {0, -1, 0})->collider.body, second);
}

// A call to try with a stale handle. Where the call returns something, it checks for the refusal
// or neutral value itself.
struct StaleCall {
    const char* name;
    std::function<void(World&, BodyId)> call;
};

class PhysicsStaleHandle : public ::testing::TestWithParam<StaleCall> {};

// With assertions a stale handle stops the program; without them the call does nothing.
TEST_P(PhysicsStaleHandle, IsCaughtAndChangesNothing) {
    World world;
    const BodyId stale = AddBody(world, Dynamic({}), {.geometry = Box{}});
    world.DestroyBody(stale);
    const BodyId live = AddBody(world, Dynamic({0, 5, 0}), {.geometry = Box{}});
    // The live body must occupy the destroyed one's slot. Otherwise a call that looked at the
    // index and ignored the generation would have no body to damage, and the checks below would
    // pass for nothing.
    ASSERT_EQ(live.index, stale.index);

    // Without NDEBUG, GoogleTest runs the call in a child process and expects it to die with
    // "stale" in its output. With NDEBUG the call runs right here, and only then do the
    // expectations inside the cases and the checks below have something to catch.
    EXPECT_DEBUG_DEATH(GetParam().call(world, stale), "stale");

    // The values the cases try to set differ from these: pose 1, 1, 1, type Static, layer 4, mass
    // 9 and disabled. A call that reached the live body would therefore be noticed.
    EXPECT_EQ(world.PoseOf(live).position, Vector3(0, 5, 0));
    EXPECT_EQ(world.Type(live), BodyType::Dynamic);
    EXPECT_TRUE(world.IsEnabled(live));
    EXPECT_EQ(world.Layer(live), 0);
    EXPECT_EQ(world.Mass(live), 1);
}

// Getters are expected to answer with zero, a zero vector or false. The last case ignores the
// stale handle and passes a null one, which has to be caught in the same way and with the same
// word in the message.
INSTANTIATE_TEST_SUITE_P(
    Calls, PhysicsStaleHandle,
    ::testing::Values(
        StaleCall{"DestroyBody", [](World& w, BodyId b) { w.DestroyBody(b); }},
        StaleCall{"AddShape",
                  [](World& w, BodyId b) { EXPECT_NE(w.AddShape(b, {.geometry = Box{}}).error, ""); }},
        StaleCall{"RemoveShape", [](World& w, BodyId b) { EXPECT_FALSE(w.RemoveShape(b, 0)); }},
        StaleCall{"SetType", [](World& w, BodyId b) { EXPECT_FALSE(w.SetType(b, BodyType::Static)); }},
        StaleCall{"SetMass", [](World& w, BodyId b) { EXPECT_FALSE(w.SetMass(b, 9)); }},
        StaleCall{"SetEnabled", [](World& w, BodyId b) { w.SetEnabled(b, false); }},
        StaleCall{"SetLayer", [](World& w, BodyId b) { EXPECT_FALSE(w.SetLayer(b, 4)); }},
        StaleCall{"SetPose",
                  [](World& w, BodyId b) {
                      EXPECT_FALSE(w.SetPose(b, {{1, 1, 1}, {}}));
                  }},
        StaleCall{"SetLinearVelocity",
                  [](World& w, BodyId b) {
                      EXPECT_FALSE(w.SetLinearVelocity(b, {1, 0, 0}));
                  }},
        StaleCall{"AddForce",
                  [](World& w, BodyId b) {
                      EXPECT_FALSE(w.AddForce(b, {1, 0, 0}));
                  }},
        StaleCall{"SetCenterOfMass",
                  [](World& w, BodyId b) { EXPECT_FALSE(w.SetCenterOfMass(b, Vector3())); }},
        StaleCall{"PoseOf", [](World& w, BodyId b) { EXPECT_EQ(w.PoseOf(b).position, Vector3()); }},
        StaleCall{"Mass", [](World& w, BodyId b) { EXPECT_EQ(w.Mass(b), 0); }},
        StaleCall{"UserData", [](World& w, BodyId b) { EXPECT_EQ(w.UserData(b), 0u); }},
        StaleCall{"IsSleeping", [](World& w, BodyId b) { EXPECT_FALSE(w.IsSleeping(b)); }},
        StaleCall{"NullHandle", [](World& w, BodyId) { EXPECT_EQ(w.Mass(BodyId{}), 0); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::physics
