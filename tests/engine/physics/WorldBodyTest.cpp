/*
 * Drives the physics world directly through body ids, without scenes or components. A test makes
 * its own World, adds bodies from a definition and a shape, steps it by kStep (0.02 s) and reads
 * poses and velocities back. Setters are checked straight after the call where they must act at
 * once, and after steps where the simulation has to carry them on. The resting, force and torque
 * tests run over tables whose expected values are worked out by hand, while the others follow one
 * body or a few through a change of state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::physics {
namespace {

using test::AddBody;
using test::AddGround;
using test::Dynamic;
using test::ExpectNear;
using test::kStep;
using test::StaticAt;
using test::Steps;

// With gravity and damping off, the velocity changes only by what a test applies, so results can
// be compared with tight tolerances.
BodyDef Weightless(Vector3 position, float mass = 1) {
    BodyDef def = Dynamic(position, mass);
    def.useGravity = false;
    def.linearDamping = 0;
    def.angularDamping = 0;
    return def;
}

struct RestCase {
    const char* name;
    ShapeDef shape;
    Axes freezeRotation;
    // Differs from the height of the shape's middle when the shape has an offset.
    float restingY;  // of the body's origin
};

class PhysicsResting : public ::testing::TestWithParam<RestCase> {};

// The drop starts from an origin height of 2 and gets 150 steps, 3 s, to land and settle. Only the
// upright capsule freezes its rotation, since it could tip over otherwise.
TEST_P(PhysicsResting, BodyDroppedOnTheGroundRestsOnItsShape) {
    World world;
    AddGround(world);
    BodyDef def = Dynamic({0, 2, 0});
    def.freezeRotation = GetParam().freezeRotation;
    const BodyId body = AddBody(world, def, GetParam().shape);

    Steps(world, 150);

    EXPECT_NEAR(world.PoseOf(body).position.y, GetParam().restingY, 0.01f);
    EXPECT_NEAR(world.LinearVelocity(body).y, 0, 0.01f);
}

// Sizes are full lengths, so a box 0.5 high rests at 0.25. A capsule's height includes its caps:
// 1.7 gives 0.85 upright, and lying down only the radius counts. A height of 0.2 is less than
// twice the radius of 0.4, which leaves a plain sphere. A box moved up by 0.5 has its underside at
// the origin, so that rests at 0. Turned by 90 degrees about z, the side of length 3 lies along x
// and the half height is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsResting,
    ::testing::Values(
        RestCase{"UnitBox", {.geometry = Box{{1, 1, 1}}}, {}, 0.5f},
        RestCase{"FlatBoxSizeIsFullLength", {.geometry = Box{{2, 0.5f, 3}}}, {}, 0.25f},
        RestCase{"Sphere", {.geometry = Sphere{0.5f}}, {}, 0.5f},
        RestCase{"UprightCapsuleHeightIncludesCaps",
                 {.geometry = Capsule{0.3f, 1.7f, CapsuleAxis::Y}},
                 {true, true, true},
                 0.85f},
        RestCase{"CapsuleAlongXLiesOnItsSide", {.geometry = Capsule{0.3f, 2, CapsuleAxis::X}}, {}, 0.3f},
        RestCase{"CapsuleAlongZLiesOnItsSide", {.geometry = Capsule{0.25f, 1, CapsuleAxis::Z}}, {}, 0.25f},
        RestCase{"ShortCapsuleIsASphere", {.geometry = Capsule{0.4f, 0.2f}}, {}, 0.4f},
        RestCase{"CentredAboveTheOrigin", {.geometry = Box{{1, 1, 1}}, .center = {0, 0.5f, 0}}, {}, 0.0f},
        RestCase{"TurnedOnItsEnd",
                 {.geometry = Box{{1, 3, 1}}, .rotation = Quaternion::Euler(0, 0, 90)},
                 {},
                 0.5f}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsBody, SwitchingToKinematicHoldsTheBodyAndBackToDynamicLetsItFall) {
    World world;
    AddGround(world);
    const BodyId body = AddBody(world, Dynamic({0, 10, 0}), {.geometry = Box{}});
    Steps(world, 10);
    // Ten steps of gravity give nearly -2 m/s. The body must be moving, or the later check for
    // zero velocity would mean nothing.
    ASSERT_LT(world.LinearVelocity(body).y, -1);

    ASSERT_TRUE(world.SetType(body, BodyType::Kinematic));
    const float heldAt = world.PoseOf(body).position.y;
    Steps(world, 20);
    EXPECT_EQ(world.Type(body), BodyType::Kinematic);
    EXPECT_EQ(world.PoseOf(body).position.y, heldAt);
    EXPECT_EQ(world.LinearVelocity(body), Vector3());

    ASSERT_TRUE(world.SetType(body, BodyType::Dynamic));
    Steps(world, 20);
    // Starting again from rest, 20 steps or 0.4 s of fall cover about 0.8 m. A speed kept from
    // before the switch would not be needed to pass.
    EXPECT_LT(world.PoseOf(body).position.y, heldAt - 0.5f);
}

TEST(PhysicsBody, KinematicMovedByPosePushesDynamicBodies) {
    World world;
    AddGround(world);
    const BodyId ball = AddBody(world, Dynamic({0, 0.5f, 0}), {.geometry = Sphere{0.5f}});
    BodyDef pusherDef = StaticAt({-2, 0.5f, 0});
    pusherDef.type = BodyType::Kinematic;
    const BodyId pusher = AddBody(world, pusherDef, {.geometry = Box{}});

    for (int i = 1; i <= 75; ++i) {
        // A new target before each step. The world derives the pusher's velocity from the distance
        // between poses, and that velocity is what contacts pass on to the ball. After 75 moves of
        // 0.04 the pusher has gone from -2 to 1.
        ASSERT_TRUE(world.SetPose(pusher, {{-2 + 0.04f * i, 0.5f, 0}, {}}));
        world.Step(kStep);
    }

    EXPECT_NEAR(world.PoseOf(pusher).position.x, 1, 1e-4f);
    EXPECT_NEAR(world.LinearVelocity(pusher).x, 2, 1e-3f);  // 4 cm per 0.02 s
    // The ball began at 0, and the pusher's own centre ends at 1, so this place can only be
    // reached by being pushed ahead of it.
    EXPECT_GT(world.PoseOf(ball).position.x, 1.4f);
}

TEST(PhysicsBody, FrozenAxesIgnoreGravityVelocityAndTorque) {
    World world;
    BodyDef def = Dynamic({0, 5, 0});
    def.freezePosition = {.y = true};
    def.freezeRotation = {.x = true, .z = true};
    const BodyId body = AddBody(world, def, {.geometry = Box{}});

    Steps(world, 25);
    // Half a second of gravity must leave the frozen height exactly unchanged, so no tolerance is
    // given.
    EXPECT_EQ(world.PoseOf(body).position.y, 5);

    ASSERT_TRUE(world.SetLinearVelocity(body, {1, 3, 0}));
    // The frozen part is dropped when the velocity is set, not at the next step, so the value read
    // back already lacks y.
    EXPECT_EQ(world.LinearVelocity(body), Vector3(1, 0, 0));
    // VelocityChange ignores the inertia, so each free axis would get 5 rad/s. With x and z frozen
    // only y is left.
    ASSERT_TRUE(world.AddTorque(body, {5, 5, 5}, ForceMode::VelocityChange));
    EXPECT_EQ(world.AngularVelocity(body), Vector3(0, 5, 0));

    Steps(world, 50);
    // 50 steps at 1 m/s make 1 m: the free axis goes on as usual beside the frozen one.
    EXPECT_NEAR(world.PoseOf(body).position.x, 1, 1e-3f);
    EXPECT_EQ(world.PoseOf(body).position.y, 5);
    EXPECT_EQ(world.FreezePosition(body), (Axes{.y = true}));
}

struct ForceCase {
    ForceMode mode;
    // The torque tests reuse this type, with 1 unit about y and the angular velocity in place of
    // the linear one.
    float expectedChange;  // of the velocity after one step, for 10 units along x on 2 kg
};

class PhysicsForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsForceModes, LinearChangeOfATwoKilogramBody) {
    World world;
    const BodyId body = AddBody(world, Weightless({0, 0, 0}, 2), {.geometry = Sphere{0.5f}});

    ASSERT_TRUE(world.AddForce(body, {10, 0, 0}, GetParam().mode));
    world.Step(kStep);
    EXPECT_NEAR(world.LinearVelocity(body).x, GetParam().expectedChange, 1e-5f);

    world.Step(kStep);  // a force lasts one step
    EXPECT_NEAR(world.LinearVelocity(body).x, GetParam().expectedChange, 1e-5f);
}

// In numbers, with a step of 0.02 s: 0.1, 0.2, 5 and 10 m/s. Only Force and Impulse divide by the
// mass, and only Force and Acceleration depend on the length of the step.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * kStep},
                                           ForceCase{ForceMode::Acceleration, 10.0f * kStep},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

class PhysicsTorqueModes : public ::testing::TestWithParam<ForceCase> {};

// The expected values rest on the inertia being computed from the sphere's shape and the body's
// mass of 2 kg.
TEST_P(PhysicsTorqueModes, AngularChangeOfATwoKilogramBall) {
    World world;
    // Inertia of a solid ball: 2/5 m r² = 0.2 kg m².
    const BodyId ball = AddBody(world, Weightless({0, 0, 0}, 2), {.geometry = Sphere{0.5f}});

    ASSERT_TRUE(world.AddTorque(ball, {0, 1, 0}, GetParam().mode));
    world.Step(kStep);

    EXPECT_NEAR(world.AngularVelocity(ball).y, GetParam().expectedChange, 1e-4f);
}

// The same rules with the inertia of 0.2 in place of the mass: 1 / 0.2 * 0.02 = 0.1, then 0.02, 5
// and 1 rad/s.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsTorqueModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 1.0f / 0.2f * kStep},
                                           ForceCase{ForceMode::Acceleration, 1.0f * kStep},
                                           ForceCase{ForceMode::Impulse, 1.0f / 0.2f},
                                           ForceCase{ForceMode::VelocityChange, 1.0f}));

// Calls that cannot act return false and leave no trace. The disabled body is a dynamic one
// without gravity, so it is refused for being disabled and not for its type.
TEST(PhysicsBody, ForcesOnlyMoveEnabledDynamicBodies) {
    World world;
    const BodyId fixed = AddBody(world, StaticAt({}), {.geometry = Box{}});
    BodyDef kinematicDef = StaticAt({5, 0, 0});
    kinematicDef.type = BodyType::Kinematic;
    const BodyId kinematic = AddBody(world, kinematicDef, {.geometry = Box{}});
    BodyDef disabledDef = Weightless({10, 0, 0});
    disabledDef.enabled = false;
    const BodyId disabled = AddBody(world, disabledDef, {.geometry = Box{}});

    for (const BodyId body : {fixed, kinematic, disabled}) {
        EXPECT_FALSE(world.AddForce(body, {0, 100, 0}, ForceMode::Impulse));
        EXPECT_FALSE(world.AddTorque(body, {0, 100, 0}, ForceMode::Impulse));
    }
    EXPECT_FALSE(world.SetLinearVelocity(fixed, {0, 100, 0}));
    EXPECT_FALSE(world.SetAngularVelocity(kinematic, {0, 100, 0}));
    // Runs steps after the refused calls to show that nothing was stored and applied later.
    Steps(world, 5);
    EXPECT_EQ(world.PoseOf(fixed).position, Vector3());
    EXPECT_EQ(world.PoseOf(kinematic).position, Vector3(5, 0, 0));
    EXPECT_EQ(world.PoseOf(disabled).position, Vector3(10, 0, 0));
}

TEST(PhysicsBody, DampingScalesVelocityPerStepOfTheGivenLength) {
    World world;
    BodyDef def = Weightless({});
    def.linearDamping = 1;
    def.angularDamping = 2;
    const BodyId body = AddBody(world, def, {.geometry = Sphere{}});
    world.SetLinearVelocity(body, {10, 0, 0});
    world.SetAngularVelocity(body, {0, 10, 0});

    world.Step(kStep);
    // Damping divides the velocity by 1 + damping * step: 10 / 1.02 is about 9.80, and for the
    // angular damping of 2, 10 / 1.04 is about 9.62.
    EXPECT_NEAR(world.LinearVelocity(body).x, 10 / (1 + 1 * kStep), 1e-4f);
    EXPECT_NEAR(world.AngularVelocity(body).y, 10 / (1 + 2 * kStep), 1e-4f);

    // Set back to 10 so that the shorter step is measured alone: 10 / 1.01 is about 9.90. A factor
    // fixed for the usual step would give 9.80 again.
    world.SetLinearVelocity(body, {10, 0, 0});
    world.Step(0.01f);
    EXPECT_NEAR(world.LinearVelocity(body).x, 10 / (1 + 1 * 0.01f), 1e-4f);
}

TEST(PhysicsBody, GravityFollowsTheWorldUnlessSwitchedOff) {
    World world;
    const BodyId falling = AddBody(world, Dynamic({0, 0, 0}, 3), {.geometry = Sphere{}});
    const BodyId floating = AddBody(world, Weightless({5, 0, 0}), {.geometry = Sphere{}});
    EXPECT_EQ(world.Gravity(), Vector3(0, -9.81f, 0));

    // Turned to another axis and changed in size, so a value of -9.81 along y built in anywhere
    // would be noticed. One step then gives -5 * 0.02 = -0.1 along z.
    ASSERT_TRUE(world.SetGravity({0, 0, -5}));
    ASSERT_TRUE(world.SetMass(falling, 6));  // the acceleration does not depend on the mass
    world.Step(kStep);

    ExpectNear(world.LinearVelocity(falling), {0, 0, -5 * kStep}, 1e-5f);
    EXPECT_EQ(world.LinearVelocity(floating), Vector3());
    EXPECT_FALSE(world.UsesGravity(floating));

    // Switched on after one step has passed, so the body has only one step's worth of speed.
    // Gravity missed while it was off is not made up.
    world.SetUseGravity(floating, true);
    world.Step(kStep);
    ExpectNear(world.LinearVelocity(floating), {0, 0, -5 * kStep}, 1e-5f);
}

TEST(PhysicsBody, CompoundTurnsAboutItsVolumeWeightedCentreOfMass) {
    World world;
    // The body starts without any shape, and its centre of mass has to be worked out anew as each
    // shape is added.
    const BodyId body = world.CreateBody(Weightless({})).body;
    world.AddShape(body, {.geometry = Sphere{1}});
    world.AddShape(body, {.geometry = Sphere{0.5f}, .center = {3, 0, 0}});
    // The small sphere at x = 3 has one eighth of the volume, so the centre lies at 3 * 0.125 /
    // 1.125 = 1/3.
    const Vector3 center{3 * 0.125f / 1.125f, 0, 0};  // volumes 1 : 1/8
    ExpectNear(world.CenterOfMass(body), center, 1e-5f);

    world.SetAngularVelocity(body, {0, 2, 0});
    // 40 steps at 2 rad/s turn the body by 1.6 rad. The centre of mass must stay put while the
    // origin runs on a circle of radius 1/3 around it, which takes it about 0.48 from where it
    // began.
    Steps(world, 40);

    const Pose pose = world.PoseOf(body);
    ExpectNear(pose.position + pose.rotation * center, center, 1e-3f);
    EXPECT_GT(pose.position.Magnitude(), 0.3f);  // the frame's origin swung round the centre
}

TEST(PhysicsBody, SettingTheCentreOfMassKeepsThePose) {
    World world;
    const BodyId body = AddBody(world, Dynamic({1, 2, 3}), {.geometry = Box{}});
    // A turned pose away from the origin, so that a centre of mass shifted without regard to the
    // rotation would move the position that is read back.
    const Pose pose{{1, 2, 3}, Quaternion::Euler(10, 20, 30)};
    world.SetPose(body, pose);

    ASSERT_TRUE(world.SetCenterOfMass(body, Vector3(0, -0.4f, 0)));
    EXPECT_EQ(world.CenterOfMass(body), Vector3(0, -0.4f, 0));
    ExpectNear(world.PoseOf(body).position, pose.position, 1e-5f);
    EXPECT_LT(Angle(world.PoseOf(body).rotation, pose.rotation), 0.01f);

    // Without a value the world returns to the centre that follows from the shapes, which for this
    // box is its middle.
    ASSERT_TRUE(world.SetCenterOfMass(body, std::nullopt));
    ExpectNear(world.CenterOfMass(body), {}, 1e-6f);
    ExpectNear(world.PoseOf(body).position, pose.position, 1e-5f);
}

TEST(PhysicsBody, RestingBodySleepsAndWakesWhenItsSupportGoes) {
    World world;
    const BodyId ground = AddGround(world);
    const BodyId sleeper = AddBody(world, Dynamic({0, 0.5f, 0}), {.geometry = Box{}});
    BodyDef insomniacDef = Dynamic({3, 0.5f, 0});
    // The second box is the control: it rests just as still for the same 4 s and must stay awake
    // because of this setting alone.
    insomniacDef.allowSleep = false;
    const BodyId insomniac = AddBody(world, insomniacDef, {.geometry = Box{}});

    Steps(world, 200);
    EXPECT_TRUE(world.IsSleeping(sleeper));
    EXPECT_FALSE(world.IsSleeping(insomniac));

    // Removing the support wakes the box within the call, before any step. A box left asleep would
    // hang in the air, as sleeping bodies are not moved.
    world.SetEnabled(ground, false);
    EXPECT_FALSE(world.IsSleeping(sleeper));
    Steps(world, 20);
    EXPECT_LT(world.PoseOf(sleeper).position.y, 0);
}

TEST(PhysicsBody, TeleportMovesAtOnceAndKeepsTheVelocity) {
    World world;
    const BodyId moving = AddBody(world, Weightless({}), {.geometry = Sphere{}});
    const BodyId wall = AddBody(world, StaticAt({}), {.geometry = Box{}});
    world.SetLinearVelocity(moving, {3, 0, 0});

    const Pose target{{10, 10, 10}, Quaternion::Euler(0, 90, 0)};
    ASSERT_TRUE(world.SetPose(moving, target));
    // The wall moves from the origin to z = 50, beyond the start of the ray below at z = 40. The
    // ray looks away from the origin, so it could not hit the wall in its old place.
    ASSERT_TRUE(world.SetPose(wall, {{0, 0, 50}, {}}));

    EXPECT_EQ(world.PoseOf(moving).position, target.position);
    EXPECT_EQ(world.LinearVelocity(moving), Vector3(3, 0, 0));
    // Queries see the static body's new place before any step.
    const auto hit = world.Raycast({0, 0, 40}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.body, wall);
}

TEST(PhysicsBody, DisabledBodyLeavesTheWorldAndKeepsItsSettings) {
    World world;
    BodyDef def = Dynamic({0, 3, 0}, 4);
    def.layer = 6;
    def.userData = 99;
    const BodyId body = AddBody(world, def, {.geometry = Box{}});

    world.SetEnabled(body, false);
    Steps(world, 10);
    EXPECT_FALSE(world.IsEnabled(body));
    EXPECT_EQ(world.PoseOf(body).position, Vector3(0, 3, 0));
    // The body still reports its pose at y = 3, right in the ray's path, yet queries must not find
    // it while it is disabled.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}));
    EXPECT_EQ(world.Mass(body), 4);
    EXPECT_EQ(world.Layer(body), 6);
    EXPECT_EQ(world.UserData(body), 99u);

    world.SetEnabled(body, true);
    // It can be hit again as soon as it is enabled, without a step in between.
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}));
    Steps(world, 10);
    EXPECT_LT(world.PoseOf(body).position.y, 3);
}

// Static bodies made, switched off, re-layered and destroyed between steps, many at once: the next query
// and step see exactly those that stand, and a body resting on one falls once it is gone.
TEST(PhysicsBody, StaticBodiesChangedBetweenStepsAreSeenByTheNextQueryAndStep) {
    World world;
    constexpr int kCount = 300;
    // Twenty posts to a row, 2 apart. Each is 1 wide, so they do not touch and a ray straight down
    // meets one post at most.
    auto at = [](int i) { return Vector3{float(i % 20) * 2, 0, float(i / 20) * 2}; };
    std::vector<BodyId> posts;
    for (int i = 0; i < kCount; ++i) posts.push_back(AddBody(world, StaticAt(at(i)), {.geometry = Box{{1, 1, 1}}}));
    for (int i = 0; i < kCount; i += 7) world.DestroyBody(posts[i]);
    // Steps over the posts destroyed above, whose ids must not be used any more. Post 14, for
    // example, is in both series.
    for (int i = 3; i < kCount; i += 11)
        if (i % 7 != 0) world.SetEnabled(posts[i], false);
    // Changed and changed back between two queries. The post ends as it began and must still be
    // there exactly once for the ray and for the ball.
    world.SetLayer(posts[1], 3);
    world.SetLayer(posts[1], 0);
    // Repeats the two loops as a condition: post 7 was destroyed and post 3 switched off, while
    // posts 1 and 2 stand.
    const auto stands = [](int i) { return i % 7 != 0 && (i < 3 || (i - 3) % 11 != 0); };
    for (int i = 0; i < kCount; ++i) {
        const auto hit = world.Raycast(at(i) + Vector3{0, 5, 0}, {0, -1, 0}, 10);
        ASSERT_EQ(hit.has_value(), stands(i)) << "post " << i;
        if (hit) {
            EXPECT_EQ(hit->collider.body, posts[i]) << "post " << i;
        }
    }

    const BodyId ball = AddBody(world, Dynamic(at(1) + Vector3{0, 3, 0}), {.geometry = Sphere{0.25f}});
    Steps(world, 150);
    // The post's top is at 0.5 and the ball's radius adds 0.25. That it is asleep as well matters
    // for the next part, where the loss of its support has to wake it.
    ExpectNear(world.PoseOf(ball).position, at(1) + Vector3{0, 0.75f, 0}, 0.02f);
    ASSERT_TRUE(world.IsSleeping(ball));
    world.DestroyBody(posts[1]);
    // There is no ground under the posts. Half a second of fall from 0.75 covers about 1.2 m, so
    // the ball ends well below the limit.
    Steps(world, 25);
    EXPECT_LT(world.PoseOf(ball).position.y, 0.5f);
}

}  // namespace
}  // namespace engine::physics
