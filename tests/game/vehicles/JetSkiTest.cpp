// The jet ski on a water plane: it floats, the stick moves it relative to the world without a camera,
// pulled back it turns on the spot without reversing, full deflection is one unit of move, off the water
// it neither sets a velocity nor leans, and mounting poses the rider and a passenger (who stays where
// they stand without a seat).
#include "game/vehicles/JetSkiController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ControllerInputManager.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

// The water box is 0.2 thick and centred at y = -0.1, so the surface lies at y = 0 and the ski
// starts 0.1 below it. There is no camera, which the stick tests rely on: stick forward then means
// world +z. CanControl starts false, so a test has to switch it on before the stick counts. The
// last test removes the Passenger line by its exact text, so that line's indentation matters too.
constexpr const char* kScene = R"(
scene: Test
objects:
  - name: GameManager
    components:
      - {type: Lume.GameManager, Player: {ref: player, component: AnimationController}}
  - name: Water
    layer: Water
    position: [0, -0.1, 0]
    components: [{type: BoxCollider, size: [200, 0.2, 200], isTrigger: true}]
  - name: Player
    id: player
    position: [3, 0, 0]
    components:
      - {type: RigidBody, useGravity: false}
      - {type: AnimationController}
      - {type: Lume.ControllerInputManager}
    children:
      - name: Model
        components: [{type: FullBodyBipedIK}]
  - name: Friend
    id: friend
    position: [-3, 0, 0]
    components: [{type: FullBodyBipedIK}]
  - name: JetSki
    id: ski
    tag: JetSki
    position: [0, -0.1, 0]
    components:
      - {type: RigidBody, mass: 200, angularDrag: 5}
      - {type: BoxCollider, size: [0.8, 0.4, 2], center: [0, -0.2, 0]}
      - type: JetSkiController
        CanControl: false
        Boat: {ref: ski/Boat}
        WaterMask: [Water]
        Passenger: {ref: friend, component: FullBodyBipedIK}
        CharacterPos: {ref: ski/Boat/Seat}
        LH: {ref: ski/Boat/LH}
        RH: {ref: ski/Boat/RH}
        B: {ref: ski/Boat/B}
        B2: {ref: ski/Boat/B2}
        PB: {ref: ski/Boat/PB}
    children:
      - name: Boat
        children:
          - {name: Seat, position: [0, 0.05, -0.2]}
          - {name: LH, position: [-0.3, 0.9, 0.5]}
          - {name: RH, position: [0.3, 0.9, 0.5]}
          - {name: B, position: [0, 0.8, -0.2]}
          - {name: B2, position: [0, 0.8, 0]}
          - {name: PB, position: [0, 0.8, -0.7]}
)";

// ski and body are borrowed pointers into the scene held by world and must not be used after it is
// gone. gtest builds a new fixture for each test, so SetUp looks them up afresh.
struct JetSkiTest : ::testing::Test {
    test::TestWorld world;
    JetSkiController* ski = nullptr;
    engine::RigidBody* body = nullptr;

    void SetUp() override {
        world.LoadSceneText(kScene);
        ski = GameObject::Find("JetSki")->GetComponent<JetSkiController>();
        body = ski->GetComponent<engine::RigidBody>();
        world.Frames(5 * 60);  // settles on the water
    }
    // Input is reached through a global accessor, so the stick is centred again to keep a
    // deflection from leaking into the next test.
    void TearDown() override { Stick(0, 0); }
    // The axes keep their values until the next call, so one call steers through all the frames
    // run after it.
    static void Stick(float h, float v) {
        Input::Get().SetAxis("Horizontal", h);
        Input::Get().SetAxis("Vertical", v);
    }
    // Yaw in degrees. It wraps at a full turn, so two headings are compared with DeltaAngle and
    // not by plain subtraction.
    float Heading() const { return ski->transform()->EulerAngles().y; }
};

TEST_F(JetSkiTest, FloatsJustBelowTheSurface) {
    EXPECT_TRUE(ski->OnWater);
    const float y = ski->transform()->Position().y;
    EXPECT_LT(y, 0);
    EXPECT_GT(y, -0.5f);
    // A low vertical speed shows that the ski has come to rest and is not just passing through the
    // height band while bobbing.
    EXPECT_LT(std::abs(engine::Vector3(body->velocity).y), 0.2f);
}

TEST_F(JetSkiTest, TheStickDrivesForwardAndBackTurnsOnTheSpotWithoutReverse) {
    ski->CanControl = true;
    Stick(0, 1);
    world.Frames(60);
    EXPECT_NEAR(ski->m_ForwardAmount, 1, 1e-3f);
    EXPECT_GT(ski->transform()->Position().z, 0.5f) << "world forward without a camera";

    Stick(0, -1);
    // Half a second is enough for the forward speed built up above to die away. A negative
    // throttle would show up here as speed in the other direction.
    world.Frames(30);
    EXPECT_EQ(ski->m_ForwardAmount, 0);
    EXPECT_LT(engine::Vector3(body->velocity).Magnitude(), 0.3f) << "no reverse";

    // Stick back and to the side, one frame's move by hand: no throttle, the standing turn rate.
    ski->CanControl = false;
    // The direction is built in the ski's own axes and turned into world space, because Move takes
    // a world vector and the ski may no longer face +z after the frames above.
    const engine::Vector3 back = ski->transform()->TransformDirection({1, 0, -1});
    const float start = Heading();
    ski->Move(back);
    EXPECT_EQ(ski->m_ForwardAmount, 0);
    // (1, 0, -1) has length 1.414, so scaled to one unit its sideways part is 0.7071. At 180
    // degrees per second that gives 180 * 0.7071 / 60, about 2.12 degrees for one frame.
    EXPECT_NEAR(engine::DeltaAngle(start, Heading()), 180 * 0.7071f / 60, 0.01f);
}

TEST_F(JetSkiTest, FullDeflectionIsOneUnitOfMove) {
    ski->CanControl = true;
    Stick(1, 1);
    world.Frames(3);
    // The raw stick (1, 1) would give a sum of squares of 2. Scaled to one unit the sum is 1,
    // however the unit is split between throttle and turn, as long as the direction is not behind
    // the ski, where the throttle stops at 0.
    EXPECT_NEAR(ski->m_ForwardAmount * ski->m_ForwardAmount + ski->m_TurnAmount * ski->m_TurnAmount, 1, 1e-3f);
}

TEST_F(JetSkiTest, OffTheWaterItNeitherDrivesNorLeansAndFallsFaster) {
    ski->CanControl = true;
    // Ten units up is well clear of the water. The velocity is zeroed as well, so that what is
    // measured later comes from the fall alone.
    ski->transform()->SetPosition({0, 10, 0});
    body->velocity = Vector3{};
    Stick(0.5f, 1);
    world.Frames(15);
    EXPECT_FALSE(ski->OnWater);
    const Vector3 velocity = body->velocity;
    EXPECT_NEAR(velocity.z, 0, 1e-3f) << "no velocity set";
    // 15 frames are a quarter of a second, so twice gravity gives about -4.9. Plain gravity would
    // give about -2.45, far outside the tolerance.
    EXPECT_NEAR(velocity.y, -9.81f * 2 * 15 / 60.0f, 0.5f) << "twice gravity";
    EXPECT_LT(engine::Angle(ski->Boat->LocalRotation(), engine::Quaternion::Identity()), 0.01f) << "no lean";
}

TEST_F(JetSkiTest, MountingPosesTheRiderAndAPassengerWithoutASeatStaysPut) {
    // No frame is run after Drive, so everything checked below has to be in place when the call
    // returns.
    ski->Drive(true);
    GameObject* player = GameObject::Find("Player");
    auto* rider = GameObject::Find("Player/Model")->GetComponent<engine::FullBodyBipedIK>();
    EXPECT_TRUE(ski->CanControl);
    EXPECT_FALSE(player->GetComponent<Lume::ControllerInputManager>()->Enabled());
    EXPECT_TRUE(player->GetComponent<engine::RigidBody>()->isKinematic);
    EXPECT_EQ(player->transform()->Parent(), ski->Boat.Get());
    EXPECT_LT(engine::Distance(player->transform()->Position(), ski->CharacterPos->Position()), 1e-4f);
    EXPECT_EQ(rider->leftHand.target.Get(), ski->LH.Get());
    EXPECT_EQ(rider->leftHand.positionWeight, 1);
    EXPECT_EQ(rider->body.target.Get(), ski->B.Get());
    EXPECT_EQ(rider->body.positionWeight, 1);
    auto* friendIk = GameObject::Find("Friend")->GetComponent<engine::FullBodyBipedIK>();
    EXPECT_EQ(friendIk->body.positionWeight, 1) << "the passenger's IK is on";
    EXPECT_EQ(friendIk->transform()->Position(), (Vector3{-3, 0, 0})) << "no seat: not moved";

    // Dismounting has to undo each part of mounting: the parent, the kinematic body and the IK
    // weights of both figures.
    ski->Drive(false);
    EXPECT_FALSE(ski->CanControl);
    EXPECT_EQ(player->transform()->Parent(), nullptr);
    EXPECT_FALSE(player->GetComponent<engine::RigidBody>()->isKinematic);
    EXPECT_EQ(rider->leftHand.positionWeight, 0);
    EXPECT_EQ(friendIk->body.positionWeight, 0);
}

// This does not use the fixture, because the scene text has to be changed before it is loaded.
TEST(JetSki, MountingWithoutAPassengerOrCameraRidesAlone) {
    test::TestWorld world;
    std::string scene = kScene;
    // The whole line goes, newline included, so the YAML stays well formed. If the text no longer
    // matches, find returns npos and replace throws, so the test cannot quietly run with a
    // passenger.
    scene.replace(scene.find("        Passenger: {ref: friend, component: FullBodyBipedIK}\n"),
                  std::string("        Passenger: {ref: friend, component: FullBodyBipedIK}\n").size(), "");
    world.LoadSceneText(scene);
    auto* ski = GameObject::Find("JetSki")->GetComponent<JetSkiController>();
    world.Frames(2);
    ski->Drive(true);
    world.Frames(2);
    EXPECT_TRUE(ski->CanControl);
    EXPECT_EQ(ski->m_Cam.Get(), nullptr) << "no camera: the stick reads in world axes";
}

}  // namespace
