// Rigid bodies and colliders as scene components: falling and resting, compounds, scale, kinematic
// switches, pushing, forces and field changes taking effect at the next physics step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/TestSupport.h"
#include "tests/engine/physics/SceneTestSupport.h"

namespace engine::physics::test {
namespace {

// Puts kGround in front of the test's own objects. Every piece is a list item at the same
// two-space indent that begins on a fresh line, so text passed in must start with a newline and
// keep that indent to stay in the objects list.
std::string Scene(const std::string& objects) {
    return std::string("scene: Bodies\nobjects:") + kGround + objects;
}

// googletest makes a new fixture for each test, so bodies, log lines and time never carry over
// from one test to another. Load has to come before Object or Get, which look things up in the
// loaded scene.
struct RigidBodyTest : ::testing::Test {
    ::test::TestWorld world;
    void Load(const std::string& objects) { world.LoadSceneText(Scene(objects)); }
    void Run(double seconds) { world.World().RunSeconds(seconds); }
};

// The collider gives no size. The box rests with its centre at 0.5, so its default edge is 1, and
// from y = 3 it has 2.5 m to fall, which takes about 0.7 s.
const char* kFallingBox = R"(
  - name: Box
    position: [0, 3, 0]
    components:
      - type: RigidBody
      - type: BoxCollider
)";

TEST_F(RigidBodyTest, BoxFallsOntoTheGroundAndRestsThere) {
    Load(kFallingBox);
    Transform* box = Object("Box")->transform();
    // Half a second of free fall covers about 1.2 m, which takes the box from 3 to roughly 1.8. It
    // is then still in the air, so the limit of 2 checks falling and not landing.
    Run(0.5);
    EXPECT_LT(box->Position().y, 2.0f) << "it falls under gravity";
    Run(3);
    ExpectNear(box->Position(), {0, 0.5f, 0}, 0.02f);
    EXPECT_LT(Get<RigidBody>("Box")->velocity->Magnitude(), 0.01f);
    EXPECT_LT(Angle(box->Rotation(), Quaternion()), 0.5f);
}

// Each shape lands on the ground with its scaled size: its centre rests that high.
struct ScaleCase {
    const char* name;
    const char* object;
    // Expected height of the object's origin, which for a compound need not be the middle of its
    // shape.
    float restHeight;
};

class ScaledShapeTest : public RigidBodyTest, public ::testing::WithParamInterface<ScaleCase> {};

// The ground's top face is y = 0, so the resting height of the origin equals the scaled distance
// from the origin down to the lowest point of the shape. A scale that is ignored or applied to the
// wrong axis shows up directly as a wrong height.
TEST_P(ScaledShapeTest, RestsAtItsScaledSize) {
    Load(GetParam().object);
    Run(4);
    EXPECT_NEAR(Object("Shape")->transform()->Position().y, GetParam().restHeight, 0.03f);
}

// The sphere takes its largest scale: 0.5 * 2 = 1. The box takes each axis: 3 / 2 = 1.5. The
// upright capsule is 2 * 2 = 4 high, so 2 to its middle. The capsule lying along x has y and z as
// cross axes, and the larger gives 0.5 * 3 = 1.5. For the child box, the parent's scale of 2 puts
// its centre 0.5 below the origin and makes half its height 0.5, together 1. Rotation is frozen on
// the capsules so that they cannot tip over or roll.
INSTANTIATE_TEST_SUITE_P(Shapes, ScaledShapeTest,
                         ::testing::Values(ScaleCase{"SphereByItsLargestAxis", R"(
  - name: Shape
    position: [0, 3, 0]
    scale: [1, 2, 1.5]
    components:
      - type: RigidBody
      - type: SphereCollider
        radius: 0.5
)",
                                                     1.0f},
                                           ScaleCase{"BoxPerAxis", R"(
  - name: Shape
    position: [0, 3, 0]
    scale: [2, 3, 2]
    components:
      - type: RigidBody
      - type: BoxCollider
)",
                                                     1.5f},
                                           ScaleCase{"CapsuleHeightAlongItsAxis", R"(
  - name: Shape
    position: [0, 4, 0]
    scale: [1, 2, 1]
    components:
      - type: RigidBody
        freezeRotation: true
      - type: CapsuleCollider
        radius: 0.5
        height: 2
)",
                                                     2.0f},
                                           ScaleCase{"CapsuleRadiusByTheLargerCrossAxis", R"(
  - name: Shape
    position: [0, 4, 0]
    scale: [1, 3, 2]
    components:
      - type: RigidBody
        freezeRotation: true
      - type: CapsuleCollider
        radius: 0.5
        height: 4
        direction: 0
)",
                                                     1.5f},
                                           ScaleCase{"ChildColliderByTheParentsScaleToo", R"(
  - name: Shape
    position: [0, 3, 0]
    scale: [2, 2, 2]
    components:
      - type: RigidBody
    children:
      - name: Part
        position: [0, -0.25, 0]
        components:
          - type: BoxCollider
            size: [1, 0.5, 1]
)",
                                                     1.0f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             // googletest appends this to the test's name, so each case needs a
                             // unique name made of letters and digits.
                             return std::string(info.param.name);
                         });

// The cart has a body but no collider, and its two children have colliders but no body, so the
// cart can only land if their shapes count as its own. The rider, also a child in the hierarchy,
// tests the opposite: its own body must keep its sphere out of the compound.
TEST_F(RigidBodyTest, ChildCollidersWithoutTheirOwnRigidBodyMakeOneBody) {
    Load(R"(
  - name: Cart
    position: [0, 2, 0]
    components:
      - type: RigidBody
    children:
      - name: Left
        position: [-1, 0, 0]
        components:
          - type: BoxCollider
      - name: Right
        position: [1, 0, 0]
        components:
          - type: BoxCollider
      - name: Rider
        position: [1, 3, 0]
        components:
          - type: RigidBody
          - type: SphereCollider
)");
    // The cart drops 1.5 m. The rider starts at y = 2 + 3 = 5 in world space, straight above the
    // right box, and needs the cart to be down before it can come to rest on it.
    Run(3);
    GameObject* cart = Object("Cart");
    // Both boxes carry the cart, level: one body, not two falling apart.
    ExpectNear(cart->transform()->Position(), {0, 0.5f, 0}, 0.02f);
    EXPECT_LT(Angle(cart->transform()->Rotation(), Quaternion()), 0.5f);
    // Only the cart's body is simulated here. The left box gets its world position through the
    // parent transform, so it must stay exactly one unit to the side at the cart's height.
    ExpectNear(Object("Cart/Left")->transform()->Position(), {-1, 0.5f, 0}, 0.02f);
    EXPECT_EQ(Get<BoxCollider>("Cart/Left")->AttachedRigidBody(), cart->GetComponent<RigidBody>());
    // A child with a rigid body of its own is a body of its own: it lands on the cart.
    EXPECT_EQ(Get<SphereCollider>("Cart/Rider")->AttachedRigidBody(), Get<RigidBody>("Cart/Rider"));
    // The top of the right box is at y = 1 and the sphere's radius adds 0.5. Had the rider stayed
    // fixed to the cart as a child, it would be at 0.5 + 3 = 3.5.
    EXPECT_NEAR(Object("Cart/Rider")->transform()->Position().y, 1.5f, 0.03f);

    // The ray comes down over the left box only. A hit on a compound names the child's collider,
    // but the rigid body and the transform are those of the object that carries the body.
    const auto hit = Physics::Raycast({-1, 5, 0}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, Get<BoxCollider>("Cart/Left"));
    EXPECT_EQ(hit->rigidbody, cart->GetComponent<RigidBody>());
    EXPECT_EQ(hit->transform, cart->transform());
}

TEST_F(RigidBodyTest, IsKinematicWrittenAtRunTimeHoldsAndReleasesTheBody) {
    Load(kFallingBox);
    auto* body = Get<RigidBody>("Box");
    Transform* box = body->transform();
    // Lets the box pick up speed, about 2 m/s, so that the switch to kinematic has a velocity to
    // take away.
    Run(0.2);
    body->isKinematic = true;
    // The written field reaches the body at a physics step, so the height to compare with is read
    // only after some steps have run.
    Run(0.1);
    const float held = box->Position().y;
    Run(1);
    // Compared exactly: a kinematic body that nobody moves must not drift at all, not even by a
    // rounding error.
    EXPECT_EQ(box->Position().y, held);
    EXPECT_EQ(body->velocity, Vector3::Zero());
    body->isKinematic = false;
    // The fall starts again from rest, because the velocity was zeroed while the body was held. In
    // 0.3 s that gives about 0.44 m, well over the 0.2 asked for.
    Run(0.3);
    EXPECT_LT(box->Position().y, held - 0.2f);
}

// Something on the blade's object that code moves: a kinematic rigid body, or a collider alone. Either
// pushes the crate out of its way, also after being put under a new parent that carries it.
class PusherTest : public RigidBodyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PusherTest, CarriedByItsParentItPushesADynamicBody) {
    // The parameter is scene text that continues the blade's component list. It therefore stands
    // directly after the blade's collider, and the crate's literal begins with a newline to close
    // it off.
    Load(std::string(R"(
  - name: Carrier
    position: [0, 0.5, 0]
  - name: Blade
    position: [0, 0.5, 0]
    components:
      - type: BoxCollider
        size: [0.2, 1, 2]
)") + GetParam() +
         R"(
  - name: Crate
    position: [1, 0.5, 0]
    components:
      - type: RigidBody
      - type: BoxCollider
)");
    // Carrier and blade start at the same point, so after reparenting the blade's x equals the
    // distance the carrier has travelled.
    Transform* carrier = Object("Carrier")->transform();
    Object("Blade")->transform()->SetParent(carrier);
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty moves of 2/60 add up to 2 units. Small moves matter: each is about 0.03, far less
        // than the blade's thickness of 0.2, so the blade meets the crate's side and does not jump
        // into or past it.
        carrier->Translate({2.0f / 60, 0, 0});
        world.Frames(1);
    }
    EXPECT_NEAR(Object("Blade")->transform()->Position().x, 2, 1e-4);
    // The blade's front face ends at 2 + 0.1 = 2.1 and the crate's half width is 0.5, so a crate
    // in touch with it has its centre at 2.6. The limit leaves 0.05 for overlap in the contact.
    EXPECT_GT(Object("Crate")->transform()->Position().x, 2.55f) << "pushed ahead of the blade";
    EXPECT_NEAR(Object("Crate")->transform()->Position().z, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Pushers, PusherTest,
                         ::testing::Values(R"(
      - type: RigidBody
        isKinematic: true)",
                                           ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? "KinematicBody" : "StaticCollider");
                         });

TEST_F(RigidBodyTest, ConstraintsChangedAtRunTimeTakeEffect) {
    Load(R"(
  - name: Box
    position: [0, 3, 0]
    components:
      - type: RigidBody
        constraints: [FreezePositionY, FreezeRotation]
      - type: BoxCollider
)");
    auto* body = Get<RigidBody>("Box");
    // Gives the frozen rotation something to suppress. Without the constraint, 5 rad/s over one
    // second would turn the box by most of a full circle.
    body->angularVelocity = {0, 0, 5};
    Run(1);
    EXPECT_NEAR(body->transform()->Position().y, 3, 1e-4);
    EXPECT_LT(Angle(body->transform()->Rotation(), Quaternion()), 1e-3f);
    // Clears one flag and leaves the others, so rotation stays frozen while the height is
    // released. The fall of about 1.2 m in the next half second shows that the changed mask
    // reached the body.
    body->constraints = body->constraints & ~RigidBodyConstraints::FreezePositionY;
    Run(0.5);
    EXPECT_LT(body->transform()->Position().y, 2.5f);
}

TEST_F(RigidBodyTest, VelocityWrittenByCodeMovesTheBody) {
    Load(R"(
  - name: Puck
    position: [0, 3, 0]
    components:
      - type: RigidBody
        useGravity: false
      - type: SphereCollider
)");
    auto* body = Get<RigidBody>("Puck");
    body->velocity = {1, 0, 0};
    // 1 m/s for one second moves the puck by 1. Gravity is off so that it meets nothing on the
    // way.
    Run(1);
    EXPECT_NEAR(body->transform()->Position().x, 1, 0.03f);
    // The tight tolerance also shows that a body with default settings loses no linear speed: even
    // a damping of 0.01 would exceed it within the second.
    EXPECT_NEAR(body->velocity->x, 1, 1e-4);
}

// Impulses and velocity changes show in the velocity at once; forces and accelerations after a step.
struct ForceCase {
    // Handed straight to AddForce; the two speeds below are the body's whole x velocity, including
    // the 1 m/s it is given first.
    ForceMode mode;
    float atOnce;      // m/s, right after the call
    float afterAStep;  // m/s, after one physics step of 0.02 s
};

class ForceTest : public RigidBodyTest, public ::testing::WithParamInterface<ForceCase> {};

// Reads the velocity twice, once before any step and once after exactly one. That separates the
// modes that change the velocity during the call from those that are collected for the step.
TEST_P(ForceTest, ActsAsItsModeSays) {
    Load(R"(
  - name: Puck
    position: [0, 3, 0]
    components:
      - type: RigidBody
        mass: 2
        useGravity: false
      - type: SphereCollider
)");
    auto* body = Get<RigidBody>("Puck");
    // If this write only took effect after the force, it would wipe out the change: the impulse
    // case would read 1 and not 6.
    body->velocity = {1, 0, 0};  // applied before the force, as written first
    body->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(body->velocity->x, GetParam().atOnce, 1e-4);
    world.World().Frame(0.02);  // one physics step
    EXPECT_NEAR(body->velocity->x, GetParam().afterAStep, 1e-3);
}

// With 10 units on 2 kg and a step of 0.02 s, starting from 1 m/s: Force adds 10 / 2 * 0.02 = 0.1,
// Acceleration adds 10 * 0.02 = 0.2 whatever the mass, Impulse adds 10 / 2 = 5, and VelocityChange
// adds the full 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 1, 1.1f},
                                           ForceCase{ForceMode::Acceleration, 1, 1.2f},
                                           ForceCase{ForceMode::Impulse, 6, 6},
                                           ForceCase{ForceMode::VelocityChange, 11, 11}));

TEST_F(RigidBodyTest, ForceOffTheCentreTurnsTheBody) {
    Load(R"(
  - name: Puck
    position: [0, 3, 0]
    components:
      - type: RigidBody
        useGravity: false
      - type: BoxCollider
)");
    auto* body = Get<RigidBody>("Puck");
    // The point is in world space, 0.5 to the right of the centre at (0, 3, 0). The torque is the
    // arm (0.5, 0, 0) crossed with the force (0, 0, 10), which is (0, -5, 0), hence the negative
    // spin about y. No step is run, since an impulse shows in both velocities at once.
    body->AddForceAtPosition({0, 0, 10}, {0.5f, 3, 0}, ForceMode::Impulse);
    EXPECT_GT(body->velocity->z, 0);
    EXPECT_LT(body->angularVelocity->y, 0) << "pushed forward at its right edge, it turns to the left";
}

TEST_F(RigidBodyTest, MovePositionTakesAKinematicBodyThereAtTheNextStep) {
    Load(R"(
  - name: Lift
    position: [0, 1, 0]
    components:
      - type: RigidBody
        isKinematic: true
      - type: BoxCollider
)");
    auto* body = Get<RigidBody>("Lift");
    // Both calls only record a target. The transform keeps the old pose until a step has carried
    // the body there, which the exact comparison below checks.
    body->MovePosition({0, 2, 0});
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(body->transform()->Position(), (Vector3{0, 1, 0})) << "not before the step";
    // Long enough for at least two steps of 0.02 s. The body must arrive in the first and then
    // stay, not move on past the target.
    Run(0.05);
    ExpectNear(body->transform()->Position(), {0, 2, 0}, 1e-4f);
    EXPECT_LT(Angle(body->transform()->Rotation(), Quaternion::Euler(0, 90, 0)), 1e-2f);
}

TEST_F(RigidBodyTest, ColliderFieldsWrittenAtRunTimeRebuildTheShape) {
    Load(kFallingBox);
    // The fall takes about 0.7 s, so the box is lying on the ground when its shape changes.
    Run(2);
    auto* collider = Get<BoxCollider>("Box");
    // The box is now 2 high while its centre is still at 0.5, so its lower half metre is inside
    // the ground. The contact has to push it up until the centre is at 1.
    collider->size = {1, 2, 1};
    Run(1.5);
    EXPECT_NEAR(collider->transform()->Position().y, 1, 0.03f);
    // As a trigger the collider no longer holds the box up. Half a second of fall, about 1.2 m
    // from a height of 1, takes the centre just below 0.
    collider->isTrigger = true;
    Run(0.5);
    EXPECT_LT(collider->transform()->Position().y, 0) << "a trigger falls through the ground";
}

TEST_F(RigidBodyTest, ScaleChangedAtRunTimeResizesTheShapes) {
    Load(kFallingBox);
    Run(2);
    // No collider or body field is written here, so the new size must be picked up from the
    // transform alone. A height of 3 puts the centre at 1.5.
    Object("Box")->transform()->SetLocalScale({1, 3, 1});
    Run(1.5);
    EXPECT_NEAR(Object("Box")->transform()->Position().y, 1.5f, 0.03f);
}

// A collider put under a rigid body at run time moves with it; taken out again, it stands still.
TEST_F(RigidBodyTest, ReparentedColliderJoinsAndLeavesTheRigidBody) {
    // The plank lies to one side of the cart, so joining it moves the centre of mass sideways.
    // Frozen rotation keeps the cart upright, and heights can be compared directly.
    Load(R"(
  - name: Cart
    position: [0, 3, 0]
    components:
      - type: RigidBody
        constraints: [FreezeRotation]
      - type: BoxCollider
  - name: Plank
    position: [2, 3, 0]
    components:
      - type: BoxCollider
        size: [3, 0.2, 1]
)");
    auto* plank = Get<BoxCollider>("Plank");
    // Reparenting has to keep the world position for the check below to hold. If the local
    // position of 3 were kept instead, the plank would sit 3 above the cart.
    plank->transform()->SetParent(Object("Cart")->transform());
    Run(0.3);
    EXPECT_EQ(plank->AttachedRigidBody(), Get<RigidBody>("Cart"));
    EXPECT_LT(plank->transform()->Position().y, 2.8f) << "it falls with the cart";
    plank->transform()->SetParent(nullptr);
    // Gives the change of parent a step to take effect before the height is stored. A height read
    // earlier could still belong to the moving compound.
    Run(0.1);
    EXPECT_EQ(plank->AttachedRigidBody(), nullptr);
    const float height = plank->transform()->Position().y;
    Run(0.5);
    EXPECT_EQ(plank->transform()->Position().y, height);
    // The cart keeps falling to its resting height of 0.5 while the plank hangs where it was let
    // go, at about 2.5. This rules out that both simply stopped.
    EXPECT_LT(Object("Cart")->transform()->Position().y, height - 0.5f);
}

// Switching the body off must not turn its collider into a static one, as destroying the body does
// in a later test. The collider leaves together with the body and comes back with it.
TEST_F(RigidBodyTest, DisabledRigidBodyLeavesTheSimulationWithItsColliders) {
    Load(kFallingBox);
    auto* body = Get<RigidBody>("Box");
    body->SetEnabled(false);
    Run(0.5);
    EXPECT_EQ(body->transform()->Position().y, 3);
    // The ray passes through y = 3, where the box's transform still is. Reaching the ground shows
    // that the collider cannot be hit by queries either.
    EXPECT_EQ(Physics::Raycast({0, 10, 0}, Vector3::Down())->collider->gameObject()->Name(), "Ground");
    body->SetEnabled(true);
    Run(0.5);
    EXPECT_LT(body->transform()->Position().y, 2.5f);
}

TEST_F(RigidBodyTest, CollidersOfADestroyedRigidBodyStandStill) {
    Load(kFallingBox);
    Run(0.3);
    auto* body = Get<RigidBody>("Box");
    // Destroys the component only. The object and its box collider live on, and from here the
    // collider has no rigid body above it, so it becomes a static one.
    Object::DestroyImmediate(body);
    // Read before the next step, in mid-air, so the exact comparison below catches even a single
    // further step of falling.
    const float height = Object("Box")->transform()->Position().y;
    Run(0.5);
    EXPECT_EQ(Object("Box")->transform()->Position().y, height);
    const auto hit = Physics::Raycast({0, 10, 0}, Vector3::Down());
    ASSERT_TRUE(hit);
    // The collider is still found by queries, unlike that of a disabled body, but the hit no
    // longer names a rigid body.
    EXPECT_EQ(hit->collider, Get<BoxCollider>("Box"));
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(RigidBodyTest, RigidBodyAddedAtRunTimeTakesOverTheColliders) {
    // The crate itself has no component, so the collider that the new body must adopt sits one
    // level below it.
    Load(R"(
  - name: Crate
    position: [0, 3, 0]
    children:
      - name: Lid
        position: [0, 0.5, 0]
        components:
          - type: BoxCollider
            size: [1, 0.2, 1]
)");
    Run(0.3);
    EXPECT_EQ(Object("Crate")->transform()->Position().y, 3) << "a collider alone stands still";
    // The collider names its new body at once, before any step has run.
    auto* body = Object("Crate")->AddComponent<RigidBody>();
    EXPECT_EQ(Get<BoxCollider>("Crate/Lid")->AttachedRigidBody(), body);
    Run(3);
    // The lid is 0.2 thick, so its centre rests at 0.1. The crate's origin lies 0.5 below the lid
    // and ends at -0.4, inside the ground, because the crate has no shape of its own.
    EXPECT_NEAR(Object("Crate")->transform()->Position().y, -0.4f, 0.03f);
}

TEST_F(RigidBodyTest, RefusedSettingIsReportedOnceNamingObjectAndField) {
    Load(R"(
  - name: Box
    position: [0, 3, 0]
    components:
      - type: RigidBody
        mass: 0
      - type: BoxCollider
)");
    // One second is about fifty steps of 0.02 s, so a message repeated at each step would be
    // counted many times over.
    Run(1);
    int warnings = 0;
    for (const auto& line : world.Log().lines) {
        // Searches within each line, so text around the message does not matter, but the object's
        // name, the field and the refused value must all be there.
        if (line.text.find("Box: RigidBody.mass must be a positive number, got 0") != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_LT(Object("Box")->transform()->Position().y, 2) << "it is simulated with the last good mass";
}

// A box asleep on the ground is left alone by the steps, yet every kind of change reaches its body at
// the next step: its fields, its object's layer, its transform's parent moved by code, its collider.
struct RestingChange {
    // The cases are built when the tests are registered, before any scene exists. Change and
    // expect are therefore functions that look up the box only when the test runs, and seconds is
    // how long that change needs to show.
    const char* name;
    std::function<void()> change;
    std::function<void(const Transform& box)> expect;
    double seconds;
};

class RestingChangeTest : public RigidBodyTest, public ::testing::WithParamInterface<RestingChange> {};

TEST_P(RestingChangeTest, ReachesTheSleepingBodyAtTheNextStep) {
    // The box starts at its resting height, so it has no fall to recover from and can go to sleep
    // within the 3 s. Its parent lets one case move it without touching the box's own transform.
    Load(R"(
  - name: Shelf
    children:
      - name: Box
        position: [0, 0.5, 0]
        components:
          - type: RigidBody
          - type: BoxCollider
)");
    Run(3);
    // The precondition of every case: no body was awake in the last step. If the box were still
    // awake, the change would reach it anyway and the test would prove nothing.
    ASSERT_TRUE(PhysicsSystem::Get().Simulation().Events().awake.empty()) << "the box sleeps";
    GetParam().change();
    Run(GetParam().seconds);
    GetParam().expect(*Object("Shelf/Box")->transform());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingChangeTest,
    ::testing::Values(
        RestingChange{"Velocity", [] { Get<RigidBody>("Shelf/Box")->velocity = {0, 3, 0}; },
                      [](const Transform& box) { EXPECT_GT(box.Position().y, 0.6f); }, 0.1},
        RestingChange{"MovePosition", [] { Get<RigidBody>("Shelf/Box")->MovePosition({3, 0.5f, 0}); },
                      [](const Transform& box) { EXPECT_NEAR(box.Position().x, 3, 1e-3f); }, 0.05},
        RestingChange{"Layer",
                      [] {
                          // Ignoring the pair has no effect on the box yet. It is the change of
                          // its layer to 8 that must wake the box and end its contact with the
                          // ground.
                          Physics::IgnoreLayerCollision(0, 8);
                          Object("Shelf/Box")->SetLayer(8);
                      },
                      [](const Transform& box) { EXPECT_LT(box.Position().y, -1) << "through the ground"; }, 1},
        RestingChange{"ParentMoved", [] { Object("Shelf")->transform()->Translate({0, 2, 0}); },
                      [](const Transform&) {
                          // Asks the simulation and not the transform, which would follow the
                          // shelf in any case. The box's top goes from 1 to 3, and in 0.05 s it
                          // falls by little more than a centimetre, so the hit lies above 2.8.
                          const auto hit = Physics::Raycast({0, 10, 0}, Vector3::Down());
                          ASSERT_TRUE(hit);
                          EXPECT_GT(hit->point.y, 2.8f) << "the body went up with the shelf";
                      },
                      0.05},
        RestingChange{"ColliderSize", [] { Get<BoxCollider>("Shelf/Box")->size = {1, 3, 1}; },
                      [](const Transform& box) { EXPECT_NEAR(box.Position().y, 1.5f, 0.03f); }, 1.5}),
    [](const ::testing::TestParamInfo<RestingChange>& info) { return std::string(info.param.name); });

// The tray's own (kinematic) body follows its transform, which the falling crate's body writes.
TEST_F(RigidBodyTest, KinematicBodyCarriedByAFallingBodyMovesWithIt) {
    Load(R"(
  - name: Crate
    position: [0, 3, 0]
    components:
      - type: RigidBody
        constraints: [FreezeRotation]
      - type: BoxCollider
    children:
      - name: Tray
        position: [0, 1, 0]
        components:
          - type: RigidBody
            isKinematic: true
          - type: BoxCollider
            size: [2, 0.1, 2]
)");
    Run(2);
    ASSERT_NEAR(Object("Crate")->transform()->Position().y, 0.5f, 0.02f);
    // At x = 0.8 the ray passes beside the crate, which reaches only to 0.5, and meets the tray,
    // which reaches to 1. The crate rests at 0.5, the tray's centre is 1 above it and half its
    // thickness adds 0.05: 1.55.
    const auto hit = Physics::Raycast({0.8f, 10, 0}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, Get<BoxCollider>("Crate/Tray"));
    EXPECT_NEAR(hit->point.y, 1.55f, 0.03f);
}

// Two runs of the same scene end in exactly the same poses.
TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPoses) {
    // Each call has its own world, which is gone when it returns. The second run therefore starts
    // from nothing, and the poses have to be handed back as values.
    auto run = [] {
        ::test::TestWorld world;
        std::string objects;
        for (int i = 0; i < 6; ++i) {
            // Each box is shifted by 0.3 and tilted by 10 degrees more than the one below, so the
            // pile topples. Many contacts between moving boxes make the result sensitive to the
            // order in which they are solved.
            objects += "\n  - name: Box" + std::to_string(i) + "\n    position: [" + std::to_string(0.3 * i) +
                       ", " + std::to_string(1 + 1.1 * i) + ", 0]\n    rotation: [" + std::to_string(10 * i) +
                       ", 20, 0]\n    components:\n      - type: RigidBody\n      - type: BoxCollider\n";
        }
        world.LoadSceneText(Scene(objects));
        world.World().RunSeconds(3);
        std::vector<std::pair<Vector3, Quaternion>> poses;
        for (int i = 0; i < 6; ++i) {
            const Transform* t = GameObject::Find("Box" + std::to_string(i))->transform();
            poses.emplace_back(t->Position(), t->Rotation());
        }
        return poses;
    };
    const auto first = run();
    // Compares every position and rotation without any tolerance. A difference in the last bit of
    // one number is a failure.
    EXPECT_EQ(first, run());
    // The top box starts at 1 + 5.5 = 6.5. Without this check, two runs in which nothing was
    // simulated would also be equal.
    EXPECT_NE(first[5].first.y, 1 + 1.1f * 5) << "the boxes did move";
}

}  // namespace
}  // namespace engine::physics::test
