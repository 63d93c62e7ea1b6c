// Wheel colliders on a rigid body without a car: a light body (the shopping cart) on wheels with the
// default suspension settles calmly; scripts drive, brake and steer it through the wheels' fields. Its
// centre of mass is set low, as the cart's is, so that it does not tip over when it brakes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/TestSupport.h"
#include "tests/engine/physics/SceneTestSupport.h"

namespace engine::physics::test {
namespace {

// A complete scene with its own floor, wide enough for driving. The wheels sit at the height of
// the cart's origin, and the box's underside is 0.1 above it, so the body is carried by the wheels
// and not by its box.
const char* kCart = R"(
scene: Wheels
objects:
  - name: Floor
    components:
      - type: BoxCollider
        size: [200, 2, 200]
        center: [0, -1, 0]
  - name: Cart
    position: [0, 0.6, 0]
    components:
      - type: RigidBody
        mass: 20
      - type: BoxCollider
        size: [0.6, 0.4, 1]
        center: [0, 0.3, 0]
    children:
      - {name: FL, position: [-0.3, 0, 0.4], components: [{type: WheelCollider, radius: 0.1}]}
      - {name: FR, position: [0.3, 0, 0.4], components: [{type: WheelCollider, radius: 0.1}]}
      - {name: RL, position: [-0.3, 0, -0.4], components: [{type: WheelCollider, radius: 0.1}]}
      - {name: RR, position: [0.3, 0, -0.4], components: [{type: WheelCollider, radius: 0.1}]}
)";

struct WheelColliderTest : ::testing::Test {
    // The centre of mass is set after loading and before any step, so no test sees the cart with
    // the centre that its box would give it.
    WheelColliderTest() {
        world.LoadSceneText(kCart);
        Get<RigidBody>("Cart")->SetCenterOfMass({0, -0.5f, 0});
    }
    std::vector<WheelCollider*> Wheels() { return Object("Cart")->GetComponentsInChildren<WheelCollider>(); }
    ::test::TestWorld world;
};

TEST_F(WheelColliderTest, LightBodyOnDefaultWheelsSettlesCalmly) {
    world.World().RunSeconds(2);
    for (WheelCollider* wheel : Wheels()) EXPECT_TRUE(wheel->isGrounded) << wheel->gameObject()->Name();
    const Vector3 settled = Object("Cart")->transform()->Position();
    // The cart must have sunk from its starting height of 0.6 without its origin going through the
    // floor. The exact height depends on the suspension and is left open.
    EXPECT_GT(settled.y, 0);
    EXPECT_LT(settled.y, 0.6f);
    world.World().RunSeconds(1);
    // Compares with the pose a second earlier, so slow creeping and lasting bouncing both fail,
    // even where the speed happens to be small at the end.
    ExpectNear(Object("Cart")->transform()->Position(), settled, 0.005f);
    EXPECT_LT(Get<RigidBody>("Cart")->velocity->Magnitude(), 0.01f);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesAndBrakeTorqueStops) {
    world.World().RunSeconds(1);
    // Taken as N m, 2 on each of four wheels of radius 0.1 m gives at most 80 N, or 4 m/s² for 20
    // kg. More than 1 m/s after a second leaves ample room for losses.
    for (WheelCollider* wheel : Wheels()) wheel->motorTorque = 2;
    world.World().RunSeconds(1);
    const float speed = Get<RigidBody>("Cart")->velocity->z;
    EXPECT_GT(speed, 1);
    for (WheelCollider* wheel : Wheels()) {
        // A wheel of radius 0.1 covers about 0.63 m per turn, so a speed of 1 m/s is some 95 turns
        // a minute and 60 is a loose lower limit.
        EXPECT_GT(wheel->rpm, 60) << wheel->gameObject()->Name();
        // The motor is taken off before braking, so the brake does not work against a drive that
        // goes on.
        wheel->motorTorque = 0;
        wheel->brakeTorque = 50;
    }
    world.World().RunSeconds(1);
    EXPECT_NEAR(Get<RigidBody>("Cart")->velocity->z, 0, 0.01f);
}

TEST_F(WheelColliderTest, WheelPoseTurnsWithTheSteerAngle) {
    world.World().RunSeconds(1);
    auto* front = Get<WheelCollider>("Cart/FL");
    front->steerAngle = 30;
    world.World().RunSeconds(0.1);
    // Turns the forward axis by the wheel's rotation. For 30 degrees about y that gives sin 30 =
    // 0.5 along x and cos 30 = 0.866 along z, so a positive angle steers towards +x.
    const Vector3 rolling = front->WorldPose().rotation * Vector3::Forward();
    EXPECT_NEAR(rolling.x, 0.5f, 0.02f);
    EXPECT_NEAR(rolling.z, 0.866f, 0.02f);
}

// Does not use the fixture, which would load the cart. No step is run: the message has to be there
// as soon as the scene is loaded.
TEST(WheelColliderSetUp, WheelWithoutARigidBodySaysSo) {
    ::test::TestWorld world;
    world.LoadSceneText(
        "scene: Bare\nobjects:\n  - name: Wheel\n    components:\n      - type: WheelCollider\n");
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(world.Log().lines.empty());
    EXPECT_EQ(world.Log().lines.back().text,
              "Wheel: WheelCollider: no RigidBody on the object or above it; the wheel does nothing");
    EXPECT_EQ(GameObject::Find("Wheel")->GetComponent<WheelCollider>()->AttachedRigidBody(), nullptr);
}

}  // namespace
}  // namespace engine::physics::test
