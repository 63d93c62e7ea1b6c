/*
 * Checks which trigger and collision events a World reports, in what order, and with which handles
 * and user data. Most tests build a small scene, let an EventLog gather the events of many steps,
 * then compare the gathered pairs with expected ones. Changes made between steps, such as moving,
 * disabling or destroying a body, show up as events only once the next step has run. Expected
 * pairs put the trigger's shape first when one shape is a trigger, and in the ground contacts the
 * earlier created ground comes first. Tables of cases drive the parameterised tests, and their
 * names become part of the test names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/World.h"
#include "engine/physics/detail/WorldState.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::physics {
namespace {

using test::AddBody;
using test::AddGround;
using test::Dynamic;
using test::kStep;
using test::StaticAt;
using test::Steps;

/// Every event of a run of steps, in the order they came.
struct EventLog {
    // These lists grow over the whole run and are not cleared between calls, so a size of 1 after
    // 200 steps means the contact began once, not that it began in the last step.
    std::vector<ContactPair> triggerEnter, triggerExit, collisionEnter, collisionExit;

    // Events() describes the latest step alone, so its lists must be copied after each step.
    // Calling world.Step() directly between two calls would lose the events of that step from the
    // log.
    void Step(World& world, int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.Step(kStep);
            const StepEvents& e = world.Events();
            triggerEnter.insert(triggerEnter.end(), e.triggerEnter.begin(), e.triggerEnter.end());
            triggerExit.insert(triggerExit.end(), e.triggerExit.begin(), e.triggerExit.end());
            collisionEnter.insert(collisionEnter.end(), e.collisionEnter.begin(), e.collisionEnter.end());
            collisionExit.insert(collisionExit.end(), e.collisionExit.begin(), e.collisionExit.end());
        }
    }
};

// With gravity and linear damping off, a body that hits nothing keeps its velocity, so its
// position is simply start plus velocity times time. From -3 at 5 m/s it reaches 3 after 60 steps,
// which makes a step 0.02 s.
BodyDef Drifting(Vector3 position, Vector3 velocity) {
    BodyDef def = Dynamic(position);
    def.useGravity = false;
    def.linearDamping = 0;
    def.linearVelocity = velocity;
    return def;
}

// The box's edge lies at 1 in x and y. At an offset of 1.3 the ball's centre passes 0.3 * sqrt(2)
// = 0.42 from it, less than the radius of 0.5, so the shapes touch.
struct PassCase {
    const char* name;
    float offset;  // of the ball's path from the box's axis, in x and y
    bool touches;
};

class PhysicsTriggerPass : public ::testing::TestWithParam<PassCase> {};

// A ball of radius 0.5 flies along z past the edge of a 2 m trigger box. At an offset of 1.4 its bounding
// box overlaps the trigger's while the shapes stay 6.6 cm apart.
TEST_P(PhysicsTriggerPass, ReportsRealContactOnlyAndNeverPushes) {
    World world;
    BodyDef zoneDef = StaticAt({});
    zoneDef.userData = 7;
    // The body and the shape carry different user data, 7 and 70, so a pair that mixed up the two
    // would fail the comparison below.
    const BodyId zone =
        AddBody(world, zoneDef, {.geometry = Box{{2, 2, 2}}, .isTrigger = true, .userData = 70});
    const float offset = GetParam().offset;
    const BodyId ball = AddBody(world, Drifting({offset, offset, -3}, {0, 0, 5}), {.geometry = Sphere{0.5f}});

    EventLog log;
    log.Step(world, 30);
    // After 30 steps the ball is at z = -3 + 5 * 0.6 = 0, beside the middle of the box. A pair in
    // the broadphase here shows that the bounds do overlap at both offsets, so a missing event at
    // 1.4 comes from the test of the real shapes. Checking only at the end would be too late, as
    // the ball has left by then.
    EXPECT_GT(world.State().broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), 0);
    log.Step(world, 30);

    // A trigger must not push: the velocity is still the starting one after the ball has gone
    // through or past the zone.
    EXPECT_EQ(world.LinearVelocity(ball), Vector3(0, 0, 5));
    EXPECT_TRUE(log.collisionEnter.empty());
    if (!GetParam().touches) {
        EXPECT_TRUE(log.triggerEnter.empty());
        EXPECT_TRUE(log.triggerExit.empty());
        return;
    }
    // Each side lists body, shape index, the body's user data and the shape's user data. The ball
    // was given none, hence its zeros.
    const ContactPair expected{{zone, 0, 7, 70}, {ball, 0, 0, 0}};
    EXPECT_EQ(log.triggerEnter, std::vector{expected});
    EXPECT_EQ(log.triggerExit, std::vector{expected});
}

// The last argument turns each case's name into the test's suffix. GoogleTest accepts only
// letters, digits and underscores there and needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(Paths, PhysicsTriggerPass,
                         ::testing::Values(PassCase{"ThroughTheEdge", 1.3f, true},
                                           PassCase{"PastTheEdgeWithOverlappingBounds", 1.4f, false}),
                         [](const auto& info) { return info.param.name; });

// Two body types, whether each shape is a trigger, and how many enter events of each kind the
// first step should give.
struct PairCase {
    const char* name;
    BodyType firstType;
    bool firstTrigger;
    BodyType secondType;
    bool secondTrigger;
    size_t triggerEvents;
    size_t collisionEvents;
};

class PhysicsPairRules : public ::testing::TestWithParam<PairCase> {};

// The boxes are 1 m wide with centres 0.5 m apart, so they overlap from the start and one step is
// enough to report them. No gravity or velocity is involved, which leaves type and trigger flag as
// the only differences between cases.
TEST_P(PhysicsPairRules, OverlappingBodiesMeetAccordingToTheirTypes) {
    World world;
    const PairCase& c = GetParam();
    BodyDef first = Drifting({}, {});
    first.type = c.firstType;
    BodyDef second = Drifting({0.5f, 0, 0}, {});
    second.type = c.secondType;
    AddBody(world, first, {.geometry = Box{}, .isTrigger = c.firstTrigger});
    AddBody(world, second, {.geometry = Box{}, .isTrigger = c.secondTrigger});

    world.Step(kStep);

    EXPECT_EQ(world.Events().triggerEnter.size(), c.triggerEvents);
    EXPECT_EQ(world.Events().collisionEnter.size(), c.collisionEvents);
}

// In these rows a trigger pair is reported as soon as one body is not static, while a solid pair
// needs a dynamic body. Two overlapping triggers, one static and one kinematic, give a single
// event rather than one from each side.
INSTANTIATE_TEST_SUITE_P(
    Types, PhysicsPairRules,
    ::testing::Values(
        PairCase{"StaticTriggerAndDynamic", BodyType::Static, true, BodyType::Dynamic, false, 1, 0},
        PairCase{"StaticTriggerAndKinematic", BodyType::Static, true, BodyType::Kinematic, false, 1, 0},
        PairCase{"StaticTriggerAndStatic", BodyType::Static, true, BodyType::Static, false, 0, 0},
        PairCase{"KinematicTriggerAndStatic", BodyType::Kinematic, true, BodyType::Static, false, 1, 0},
        PairCase{"TwoStaticTriggers", BodyType::Static, true, BodyType::Static, true, 0, 0},
        PairCase{"StaticAndKinematicTriggers", BodyType::Static, true, BodyType::Kinematic, true, 1, 0},
        PairCase{"DynamicAndStatic", BodyType::Dynamic, false, BodyType::Static, false, 0, 1},
        PairCase{"DynamicAndKinematic", BodyType::Dynamic, false, BodyType::Kinematic, false, 0, 1},
        PairCase{"KinematicAndStatic", BodyType::Kinematic, false, BodyType::Static, false, 0, 0}),
    [](const auto& info) { return info.param.name; });

// Shapes of one body are tracked separately: the zone can lose the carrier's shape 0 and gain its
// shape 1 in the same step, and each event names the shape concerned.
TEST(PhysicsEvents, TriggerShapeOfASolidBodyReportsWithItsOwnIndex) {
    World world;
    const BodyId zone = AddBody(world, StaticAt({}), {.geometry = Box{{2, 2, 2}}, .isTrigger = true});
    const BodyId carrier = world.CreateBody(Drifting({-5, 0, 0}, {5, 0, 0})).body;
    world.AddShape(carrier, {.geometry = Sphere{0.2f}});
    // The zone reaches from -1 to 1 in y. This trigger at height 3 and the next at height 6 pass
    // above it, while the solid sphere at height 0 flies into it.
    world.AddShape(carrier,
                   {.geometry = Sphere{0.2f}, .center = {0, 3, 0}, .isTrigger = true, .userData = 5});
    world.AddShape(carrier, {.geometry = Box{{0.2f, 0.2f, 0.2f}}, .center = {0, 6, 0}, .isTrigger = true});

    EventLog log;
    // 50 steps at 5 m/s bring the carrier from x = -5 to about 0, so it is still inside the zone
    // and no exit has been logged.
    log.Step(world, 50);

    // The carrier's own triggers meet nothing; its solid sphere meets the zone.
    ASSERT_EQ(log.triggerEnter.size(), 1u);
    EXPECT_EQ(log.triggerEnter[0].a.body, zone);
    EXPECT_EQ(log.triggerEnter[0].b, (ShapeRef{carrier, 0, 0, 0}));

    // Lowering the body by 3 puts the solid sphere at -3, the first trigger at 0 and the second at
    // 3. Shape 0 must therefore exit and shape 1 enter.
    world.SetPose(carrier, {{0, -3, 0}, {}});  // now only its first trigger is inside the zone
    log.Step(world, 1);
    EXPECT_EQ(log.triggerExit, std::vector{log.triggerEnter[0]});
    ASSERT_EQ(log.triggerEnter.size(), 2u);
    EXPECT_EQ(log.triggerEnter[1], (ContactPair{{zone, 0, 0, 0}, {carrier, 1, 0, 5}}));
}

// The post was created first, yet the probe leads the expected pair because it is the trigger.
// Ending at x = 3 also shows that the solid post did not slow it.
TEST(PhysicsEvents, TriggerCarriedByAMovingBodyGoesWithIt) {
    World world;
    const BodyId post = AddBody(world, StaticAt({}), {.geometry = Box{}});
    const BodyId probe =
        AddBody(world, Drifting({-3, 0, 0}, {5, 0, 0}), {.geometry = Sphere{0.3f}, .isTrigger = true});

    EventLog log;
    log.Step(world, 60);

    EXPECT_NEAR(world.PoseOf(probe).position.x, 3, 1e-3f);
    const ContactPair expected{{probe, 0, 0, 0}, {post, 0, 0, 0}};
    EXPECT_EQ(log.triggerEnter, std::vector{expected});
    EXPECT_EQ(log.triggerExit, std::vector{expected});
}

TEST(PhysicsEvents, FallingBoxEntersOnceWhileRestingAndExitsWhenLifted) {
    World world;
    const BodyId ground = AddGround(world);
    const BodyId box = AddBody(world, Dynamic({0, 2, 0}), {.geometry = Box{}});

    EventLog log;
    // The enter count must stay at 1 through landing, resting and sleeping, and falling asleep
    // must not count as an exit.
    log.Step(world, 200);  // lands, rests, falls asleep
    ASSERT_EQ(log.collisionEnter.size(), 1u);
    EXPECT_EQ(log.collisionEnter[0], (ContactPair{{ground, 0, 0, 0}, {box, 0, 0, 0}}));
    EXPECT_TRUE(log.collisionExit.empty());

    world.SetPose(box, {{0, 5, 0}, {}});
    log.Step(world, 1);
    // The exit must repeat the enter exactly, with the same order of the two sides, so that a
    // listener can match them.
    EXPECT_EQ(log.collisionExit, log.collisionEnter);
}

enum class Removal { Destroy, Disable, RemoveShape };

// One way of ending a contact, together with whether the floor is a trigger or solid, which
// decides the pair of event lists to read.
struct RemovalCase {
    const char* name;
    Removal removal;
    bool trigger;
};

class PhysicsEndedByRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(PhysicsEndedByRemoval, ContactExitsInTheNextStepWithTheOldUserData) {
    World world;
    const bool trigger = GetParam().trigger;
    // The floor's top is at -0.5 + 0.5 = 0 and the box's underside at 0.5 - 0.5 = 0, so they meet
    // within the first steps whether the floor stops the box or lets it sink in.
    const BodyId floor =
        AddBody(world, StaticAt({0, -0.5f, 0}), {.geometry = Box{{10, 1, 10}}, .isTrigger = trigger});
    BodyDef def = Dynamic({0, 0.5f, 0});
    def.userData = 42;
    const BodyId box = AddBody(world, def, {.geometry = Box{}, .userData = 43});
    EventLog log;
    log.Step(world, 3);
    const std::vector<ContactPair>& enters = trigger ? log.triggerEnter : log.collisionEnter;
    // The exit is only meaningful if the contact began, so the test stops here otherwise.
    ASSERT_EQ(enters.size(), 1u);

    switch (GetParam().removal) {
        case Removal::Destroy:
            world.DestroyBody(box);
            break;
        case Removal::Disable:
            world.SetEnabled(box, false);
            break;
        case Removal::RemoveShape:
            ASSERT_TRUE(world.RemoveShape(box, 0));
            break;
    }
    log.Step(world, 1);

    const std::vector<ContactPair>& exits = trigger ? log.triggerExit : log.collisionExit;
    // The exit still carries 42 and 43 although the body or shape they belonged to may be gone by
    // now. They have to be remembered from before the removal, as they can no longer be looked up.
    EXPECT_EQ(exits, (std::vector<ContactPair>{{{floor, 0, 0, 0}, {box, 0, 42, 43}}}));
    // Disabling a body or removing its shape leaves the handle valid. Only destroying the body
    // ends it.
    EXPECT_EQ(world.IsValid(box), GetParam().removal != Removal::Destroy);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsEndedByRemoval,
                         ::testing::Values(RemovalCase{"DestroyedOnTrigger", Removal::Destroy, true},
                                           RemovalCase{"DisabledOnTrigger", Removal::Disable, true},
                                           RemovalCase{"ShapeRemovedOnTrigger", Removal::RemoveShape, true},
                                           RemovalCase{"DestroyedOnGround", Removal::Destroy, false},
                                           RemovalCase{"DisabledOnGround", Removal::Disable, false}),
                         [](const auto& info) { return info.param.name; });

// ChangeName uses these values as indices into its list of names, so both must keep the same
// order.
enum class Change { Reenable, NewLayer, NewShape, NewCentreOfMass };

class PhysicsContactKept : public ::testing::TestWithParam<Change> {};

// Each of these takes the body out of the simulation and puts it back before the next step.
TEST_P(PhysicsContactKept, RestingContactSurvivesAChangeBetweenSteps) {
    World world;
    AddGround(world);
    const BodyId box = AddBody(world, Dynamic({0, 0.5f, 0}), {.geometry = Box{}});
    EventLog log;
    log.Step(world, 200);
    // The contact has to survive on a sleeping body, which is the harder case, so sleep is
    // required before the change.
    ASSERT_TRUE(world.IsSleeping(box));
    ASSERT_EQ(log.collisionEnter.size(), 1u);

    switch (GetParam()) {
        case Change::Reenable:
            // No step runs between the two calls, so the absence must go unnoticed.
            // PhysicsEndedByRemoval steps after disabling and expects an exit.
            world.SetEnabled(box, false);
            world.SetEnabled(box, true);
            break;
        case Change::NewLayer:
            world.SetLayer(box, 4);
            break;
        case Change::NewShape:
            // The ball of radius 0.2 sits wholly inside the 1 m box and cannot reach the ground,
            // so it adds no second enter event.
            world.AddShape(box, {.geometry = Sphere{0.2f}});
            break;
        case Change::NewCentreOfMass:
            world.SetCenterOfMass(box, Vector3(0, -0.2f, 0));
            break;
    }
    log.Step(world, 10);

    EXPECT_EQ(log.collisionEnter.size(), 1u);
    EXPECT_TRUE(log.collisionExit.empty());
    // The pose is that of the body's origin, so moving the centre of mass down by 0.2 must not
    // shift the reported height.
    EXPECT_NEAR(world.PoseOf(box).position.y, 0.5f, 0.01f);
}

std::string ChangeName(const ::testing::TestParamInfo<Change>& info) {
    const char* names[] = {"Reenable", "NewLayer", "NewShape", "NewCentreOfMass"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsContactKept,
                         ::testing::Values(Change::Reenable, Change::NewLayer, Change::NewShape,
                                           Change::NewCentreOfMass),
                         ChangeName);

TEST(PhysicsEvents, SleepingBodyStaysInsideItsTrigger) {
    World world;
    AddGround(world);
    // The zone spans 0 to 2 in height and the resting box 0 to 1, so the box starts inside and
    // stays there. Sleep must neither end the overlap nor report it again.
    AddBody(world, StaticAt({0, 1, 0}), {.geometry = Box{{4, 2, 4}}, .isTrigger = true});
    const BodyId box = AddBody(world, Dynamic({0, 0.5f, 0}), {.geometry = Box{}});

    EventLog log;
    log.Step(world, 250);

    EXPECT_TRUE(world.IsSleeping(box));
    EXPECT_EQ(log.triggerEnter.size(), 1u);
    EXPECT_TRUE(log.triggerExit.empty());
}

TEST(PhysicsEvents, IgnoredLayersPassThroughEachOtherAndEndTheirContacts) {
    World world;
    AddGround(world, 3);
    BodyDef resting = Dynamic({0, 0.5f, 0});
    resting.layer = 5;
    const BodyId box = AddBody(world, resting, {.geometry = Box{}});
    EventLog log;
    log.Step(world, 5);
    ASSERT_EQ(log.collisionEnter.size(), 1u);

    // The layers are given here as 5, 3 and asked for below as 3, 5, since the setting holds both
    // ways. Layer 3 against itself stays as it was.
    ASSERT_TRUE(world.IgnoreLayerCollision(5, 3));
    EXPECT_FALSE(world.LayersCollide(3, 5));
    EXPECT_TRUE(world.LayersCollide(3, 3));
    // 40 steps are 0.8 s of free fall, about 3.1 m. The box ends near -2.6, well below the limit
    // of -1, if nothing holds it up.
    log.Step(world, 40);

    EXPECT_EQ(log.collisionExit.size(), 1u);
    EXPECT_LT(world.PoseOf(box).position.y, -1);
    EXPECT_EQ(log.collisionEnter.size(), 1u);
}

/// A tumbling heap: boxes, balls and capsules dropped onto each other through a trigger zone.
std::vector<BodyId> BuildHeap(World& world) {
    // The ground's handle comes first and the dropped bodies follow in order of creation. The
    // trigger's handle is not returned.
    std::vector<BodyId> bodies{AddGround(world)};
    AddBody(world, StaticAt({0, 1, 0}), {.geometry = Box{{3, 2, 3}}, .isTrigger = true});
    for (int i = 0; i < 12; ++i) {
        // Positions, rotations and spins depend on i alone, with no random numbers, so two calls
        // build the same heap.
        BodyDef def = Dynamic({0.3f * float(i % 3) - 0.3f, 1 + 0.9f * float(i), 0.2f * float(i % 2)});
        def.rotation = Quaternion::Euler(float(17 * i), float(31 * i), float(7 * i));
        def.angularVelocity = {0.5f * float(i % 4), 0, 0.3f};
        const ShapeGeometry geometry = i % 3 == 0   ? ShapeGeometry(Box{{0.8f, 0.5f, 0.6f}})
                                       : i % 3 == 1 ? ShapeGeometry(Sphere{0.35f})
                                                    : ShapeGeometry(Capsule{0.25f, 1.1f, CapsuleAxis::X});
        bodies.push_back(AddBody(world, def, {.geometry = geometry}));
    }
    return bodies;
}

TEST(PhysicsEvents, IdenticalWorldsGiveIdenticalPosesAndEvents) {
    World first, second;
    const std::vector<BodyId> bodies = BuildHeap(first);
    // Both worlds must hand out the same handles, as one list of bodies is used below to query the
    // two of them.
    ASSERT_EQ(BuildHeap(second), bodies);

    EventLog firstLog, secondLog;
    for (int step = 0; step < 200; ++step) {
        firstLog.Step(first);
        secondLog.Step(second);
        for (const BodyId body : bodies) {
            const Pose a = first.PoseOf(body), b = second.PoseOf(body);
            ASSERT_EQ(a.position, b.position) << "step " << step;
            ASSERT_EQ(a.rotation, b.rotation) << "step " << step;
        }
    }
    // Equal logs would prove little if they were empty. More than 12 collision enters from 12
    // dropped bodies, and at least one trigger exit, show that the heap really moved.
    EXPECT_GT(firstLog.collisionEnter.size(), 12u);
    EXPECT_GT(firstLog.triggerExit.size(), 0u);
    EXPECT_EQ(firstLog.collisionEnter, secondLog.collisionEnter);
    EXPECT_EQ(firstLog.collisionExit, secondLog.collisionExit);
    EXPECT_EQ(firstLog.triggerEnter, secondLog.triggerEnter);
    EXPECT_EQ(firstLog.triggerExit, secondLog.triggerExit);
}

TEST(PhysicsEvents, EachListIsSortedByPair) {
    World world;
    const BodyId ground = AddGround(world);
    std::vector<BodyId> boxes;
    // Boxes are created from x = 10 down to x = 0, so sorting by creation and sorting by position
    // give opposite orders. At 2 m apart the 1 m boxes touch the ground but not each other, which
    // leaves six pairs.
    for (int i = 0; i < 6; ++i)
        boxes.push_back(AddBody(world, Dynamic({2.0f * float(5 - i), 0.5f, 0}), {.geometry = Box{}}));

    world.Step(kStep);

    const std::vector<ContactPair>& enters = world.Events().collisionEnter;
    ASSERT_EQ(enters.size(), boxes.size());
    for (size_t i = 0; i < enters.size(); ++i) {
        EXPECT_EQ(enters[i].a.body, ground);
        EXPECT_EQ(enters[i].b.body, boxes[i]);
    }
}

}  // namespace
}  // namespace engine::physics
