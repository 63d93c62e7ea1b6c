/*
 * Tests the character motor by feeding it movement and jump input and reading back its amounts,
 * the animation parameters and the body's velocity and constraints. The MotorTest fixture loads a
 * scene with a driver component. Hold then applies an input for a number of frames, so most
 * expectations are about the state after an exact frame count. Order within a frame matters: the
 * blocking ray comes before the turn, the angle difference after it, and the interacting flag is
 * read at the end for use in the next Move. Tests that need several scene setups build a fresh
 * world for each case.
 */
#include "game/player/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/GroundingIK.h"
#include "engine/physics/RigidBody.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace {

using engine::RigidBodyConstraints;
using engine::Vector3;
using test::MotorScene;
using test::MotorTest;

constexpr float kPi = 3.14159265f;

/// The scene text with one passage replaced.
std::string With(std::string yaml, const std::string& from, const std::string& to) {
    const size_t at = yaml.find(from);
    // A non-fatal check, because the fatal kind cannot be used in a function that returns a value.
    // If the passage is missing, the test is marked as failed and goes on with the unchanged text.
    // Only the first occurrence is replaced.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) yaml.replace(at, from.size(), to);
    return yaml;
}

// Heading in degrees around the vertical axis, from -180 to 180. Facing +z gives 0 and facing +x
// gives 90, so a positive value is a turn to the right.
float Yaw(const engine::Transform* t) {
    return std::atan2(t->Forward().x, t->Forward().z) * 57.29578f;
}

TEST_F(MotorTest, StandingStillKeepsTheFacingAndHoldsTheBodyOnTheGround) {
    Load(MotorScene());
    Hold({}, 3);
    EXPECT_TRUE(motor->m_IsGrounded);
    // With no input the move direction falls back to the current facing, which is why the angle
    // difference is exactly zero.
    EXPECT_EQ(motor->m_MoveDirection, player->transform()->Forward());
    EXPECT_FLOAT_EQ(motor->m_AngleDiff, 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("AngleDeltaRad"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("Walk"), 0);
    // The Run parameter rests at 3, not 0, when the character stands still.
    EXPECT_NEAR(animator->GetFloat("Run"), 3, 1e-3);
    EXPECT_TRUE(animator->GetBool("OnGround"));
    EXPECT_TRUE(body->useGravity);
    // On the ground the vertical position is frozen along with the rotation. The take-off test
    // checks that this freeze is lifted.
    EXPECT_EQ(body->constraints,
              RigidBodyConstraints::FreezeRotation | RigidBodyConstraints::FreezePositionY);
    EXPECT_NEAR(player->transform()->Position().y, 0, 1e-4);
}

// The amounts of the first frame, before the character has turned.
TEST_F(MotorTest, MoveVectorLongerThanOneIsNormalisedShorterIsNot) {
    struct Case {
        Vector3 move;
        float forward, run, walk;
    };
    // The run amount is the forward amount times 100, with backward movement held at 0. A length
    // of 2 is cut to 1 and gives 100, while 0.5 stays as it is and gives 50. Walk switches on
    // somewhere between 0.05 and 0.5, and stays off when moving backward.
    const Case cases[] = {
        {{0, 0, 2}, 1, 100, 1},
        {{0, 0, 0.5f}, 0.5f, 50, 1},
        {{0, 0, 0.05f}, 0.05f, 5, 0},
        {{0, 0, -1}, -1, 0, 0},
    };
    Load(MotorScene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.z);
        // The previous case may have turned the character. The forward amount depends on the
        // facing, so each case starts again looking along +z.
        player->transform()->SetRotation(engine::Quaternion::Identity());
        Hold(c.move, 1);
        EXPECT_NEAR(motor->m_ForwardAmount, c.forward, 1e-5);
        EXPECT_NEAR(motor->m_RunAmount, c.run, 1e-3);
        EXPECT_FLOAT_EQ(animator->GetFloat("Walk"), c.walk);
    }
}

TEST_F(MotorTest, RunHoldsThreeWhileWalkingAndClimbsPastSeventyFiveWhenRunning) {
    Load(MotorScene());
    // The run amount for this input is 50, yet the animation parameter stays at its resting value
    // of 3.
    Hold({0, 0, 0.5f}, 60);
    EXPECT_NEAR(animator->GetFloat("Run"), 3, 0.01);
    Hold({0, 0, -1}, 5);
    EXPECT_NEAR(animator->GetFloat("Run"), 3, 0.01) << "moving backward";
    // Moving backward has turned the character, so the facing is reset to make the next input
    // count as straight ahead.
    player->transform()->SetRotation(engine::Quaternion::Identity());
    Hold({0, 0, 1}, 3);
    // Three frames are too few for the damped parameter to reach 75, although the run amount
    // itself is already 100. The 120 frames that follow give it time to climb.
    EXPECT_LT(animator->GetFloat("Run"), 75) << "damped over m_RunDampThreshold";
    Hold({0, 0, 1}, 120);
    EXPECT_GE(animator->GetFloat("Run"), 75);
    EXPECT_LE(animator->GetFloat("Run"), 100);
    Hold({}, 120);
    EXPECT_NEAR(animator->GetFloat("Run"), 3, 0.5);
}

// The extra turn comes before the angle to the move direction, so the angle is measured from the new
// facing; turning at the stationary rate because a quarter turn has no forward amount.
TEST_F(MotorTest, AngleDiffIsMeasuredAfterThisFramesTurn) {
    Load(MotorScene());
    Hold({1, 0, 0}, 1);
    const float turned = Yaw(player->transform());
    // The turn amount is the angle to the input in radians, here pi / 2, and 180 is the stationary
    // rate. At 60 frames a second the turn is 180 * 1.5708 / 60, about 4.7 degrees, which leaves
    // an angle difference of about 85.3.
    EXPECT_NEAR(turned, 180 * (kPi / 2) * engine::Time::DeltaTime(), 1e-3);
    EXPECT_NEAR(motor->m_TurnAmount, kPi / 2, 1e-5);
    EXPECT_NEAR(motor->m_AngleDiff, 90 - turned, 1e-3);
    EXPECT_NEAR(animator->GetFloat("AngleDeltaRad"), (90 - turned) * 0.017453292f, 1e-5);
}

TEST_F(MotorTest, WallAheadStopsForwardMovementButNotTurning) {
    // The wall is 0.2 thick and centred at 0.8, so its near face is 0.7 in front of the character.
    Load(MotorScene("", R"(  - name: Wall
    layer: Wall
    position: [0, 1, 0.8]
    components: [{type: BoxCollider, size: [4, 2, 0.2]}]
)"));
    Hold({0.5f, 0, 1}, 1);
    EXPECT_FALSE(motor->CanMoveForward);
    EXPECT_FALSE(animator->GetBool("CanMove"));
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 0);
    EXPECT_FLOAT_EQ(motor->m_RunAmount, 0);
    // The blocked forward amount is 0, so the character turns at the stationary rate of 180:
    // atan2(0.5, 1) is about 0.46 radians, or roughly 1.4 degrees in one frame at 60 frames a
    // second.
    EXPECT_NEAR(Yaw(player->transform()), 180 * std::atan2(0.5f, 1.0f) * engine::Time::DeltaTime(), 1e-3);
    const Vector3 v = body->velocity;
    EXPECT_NEAR(v.x * v.x + v.z * v.z, 0, 1e-6);
}

// The blocking ray is cast along the facing before this frame's turn: a thin pole straight ahead blocks
// a move that turns the character by about 9 degrees, which would take the ray past it.
TEST_F(MotorTest, BlockingRayUsesTheFacingBeforeThisFramesTurn) {
    // The pole reaches only 0.025 to each side. After a turn of 9 degrees, a ray at distance 0.8
    // would pass about 0.13 to the side and miss it.
    Load(MotorScene("", R"(  - name: Pole
    layer: Wall
    position: [0, 0.5, 0.8]
    components: [{type: BoxCollider, size: [0.05, 1, 0.05]}]
)"));
    Hold({0, 0, -1}, 1);
    EXPECT_GT(Yaw(player->transform()), 5) << "turned away from the pole";
    EXPECT_FALSE(motor->CanMoveForward);
    // Without the block, this input would give a forward amount of -1, as in the test of the move
    // vector's length.
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 0);
}

// "Interacting" is read from the controller at the end of a Move and zeroes the input of the next.
TEST_F(MotorTest, InteractingFreezesInputFromTheFrameAfterItIsRead) {
    Load(MotorScene());
    Hold({}, 1);
    animator->Play("Wave");
    Hold({0, 0, 1}, 1);  // the Wave state is entered in this frame's animation update
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 1);
    EXPECT_FALSE(motor->Interacting);
    Hold({0, 0, 1}, 1);  // input still used; the flag is mirrored at its end
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 1);
    EXPECT_TRUE(motor->Interacting);
    Hold({0, 0, 1}, 1);
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 0);
    // Zeroed input is treated like no input, so the move direction is the facing again.
    EXPECT_EQ(motor->m_MoveDirection, player->transform()->Forward());
}

TEST_F(MotorTest, TakeOffLeavesTheGroundForOneProbeAndSwitchesRootMotionOff) {
    Load(MotorScene());
    // Switched on first, so that finding it off after the jump shows the take-off did it.
    animator->applyRootMotion = true;
    // The jump needs ground contact, so the character gets two frames to find the ground first.
    Hold({}, 2);
    Hold({}, 1, true);
    EXPECT_FALSE(motor->m_IsGrounded);
    // With no reach at all, the probe cannot find the ground the character is still standing on
    // and pull it back down.
    EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0);
    EXPECT_FLOAT_EQ(motor->m_GroundCheckDistanceOffset, 0);
    EXPECT_FLOAT_EQ(body->velocity->y, 12);
    // The vertical freeze has to go, or the body could not rise. The rotation freeze must survive
    // the change.
    EXPECT_FALSE(engine::HasAll(body->constraints, RigidBodyConstraints::FreezePositionY));
    EXPECT_TRUE(engine::HasAll(body->constraints, RigidBodyConstraints::FreezeRotation));
    EXPECT_FALSE(animator->applyRootMotion);
    EXPECT_EQ(animator->NextState().name, "Jump");
    EXPECT_FALSE(animator->GetBool("OnGround"));
}

TEST_F(MotorTest, RisingProbesBarelyPastTheFeetFallingAsFarAsAtTheStart) {
    Load(MotorScene());
    Hold({}, 2);
    Hold({}, 1, true);
    Hold({}, 5);
    ASSERT_GT(body->velocity->y, 0);
    EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0.01f);
    EXPECT_FLOAT_EQ(motor->m_GroundCheckDistanceOffset, 0.01f);
    EXPECT_GT(player->transform()->Position().y, 0.2f);
    // Steps until the body starts to fall, with a limit of 120 frames so that a body that never
    // falls cannot hang the test.
    for (int i = 0; i < 120 && body->velocity->y >= 0; ++i) Hold({}, 1);
    // The loop ends right after the step in which the velocity turned negative. One more frame
    // lets the motor choose its probe lengths with the falling velocity.
    Hold({}, 1);
    ASSERT_LT(body->velocity->y, 0);
    EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0.2f);
    EXPECT_FLOAT_EQ(motor->m_GroundCheckDistanceOffset, 0.1f);
}

// Landing standing still plays "Land", landing on the move "RunLand"; either clears "Jumping" and the
// probe brings the height back to the ground.
TEST_F(MotorTest, LandingPicksTheStateBySpeedAndRestoresTheGroundHeight) {
    struct Case {
        Vector3 move;
        const char* state;
    };
    // Each case loads its own world, so the second landing does not start from the state the first
    // one left behind. The local names hide the fixture's members of the same name.
    for (const Case c : {Case{{}, "Land"}, Case{{0, 0, 1}, "RunLand"}}) {
        SCOPED_TRACE(c.state);
        test::TempContent content;
        test::TestWorld world(test::PreparedPlayerContent(content));
        world.LoadSceneText(MotorScene(), "Motor");
        auto* driver = engine::GameObject::Find("Player")->GetComponent<test::MotorDriver>();
        auto* motor = driver->GetComponent<Lume::CharacterController>();
        auto* animator = driver->GetComponent<engine::AnimationController>();
        world.Frames(2);
        driver->jump = true;
        driver->move = c.move;
        bool jumped = false, landed = false;
        for (int i = 0; i < 240 && !landed; ++i) {
            world.Frames(1);
            // Remembers that a jump has been seen, so a landing state counts only after a real
            // take-off.
            jumped = jumped || motor->m_Jumping;
            landed =
                jumped && (animator->CurrentState().IsName(c.state) || animator->NextState().IsName(c.state));
        }
        EXPECT_TRUE(landed);
        // Half a second for the probe to settle the height and for the jumping flag to clear.
        world.Frames(30);
        EXPECT_FALSE(motor->m_Jumping);
        EXPECT_TRUE(motor->m_IsGrounded);
        EXPECT_NEAR(driver->transform()->Position().y, 0, 0.02);
    }
}

TEST_F(MotorTest, JumpInTheAirDoesNothing) {
    Load(MotorScene());
    player->transform()->SetPosition({0, 3, 0});
    Hold({}, 2);
    // The test means nothing if the character is grounded, so it stops here in that case.
    ASSERT_FALSE(motor->m_IsGrounded);
    Hold({}, 1, true);
    EXPECT_LE(body->velocity->y, 0);
    EXPECT_FALSE(animator->NextState().IsName("Jump"));
}

TEST_F(MotorTest, AirborneGravityIsScaledByTheMultiplier) {
    Load(MotorScene());
    // High enough to stay in the air for the whole run: at twice normal gravity, half a second
    // covers only about 2.5 units.
    player->transform()->SetPosition({0, 20, 0});
    Hold({}, 30);
    // Twice the engine's gravity: far from once, whatever the exact number of physics steps.
    const float t = static_cast<float>(engine::Time::GameTime());
    // With t at 0.5 the bounds are about -7.8 and -11.8 around an expected -9.8. Single gravity
    // would give about -4.9 and fail.
    EXPECT_LT(body->velocity->y, -1.6f * 9.81f * t);
    EXPECT_GT(body->velocity->y, -2.4f * 9.81f * t);
    EXPECT_FALSE(engine::HasAll(body->constraints, RigidBodyConstraints::FreezePositionY));
}

TEST_F(MotorTest, ProbeWithoutOffsetsNeverFindsGround) {
    // The character still stands on the ground, and only the probe asset is swapped.
    Load(With(MotorScene(), "probes/one", "probes/none"));
    Hold({}, 1);
    EXPECT_FALSE(motor->m_IsGrounded);
}

TEST_F(MotorTest, WithoutGrounderItSaysSoOnceAndStandsStill) {
    Load(With(MotorScene(), "m_Grounder: {asset: probes/one}", "m_Grounder: null"));
    Hold({0, 0, 1}, 20, true);
    EXPECT_EQ(world.Log().Count("There is No Grounder Assign To this Object"), 1u);
    // The driver's count matches the 20 frames, so the single log line does not come from the
    // motor being called just once.
    EXPECT_EQ(driver->moves, 20);
    EXPECT_FLOAT_EQ(animator->GetFloat("Walk"), 0) << "the animation controller is not fed";
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 0);
    EXPECT_NEAR(Yaw(player->transform()), 0, 1e-4);
}

TEST_F(MotorTest, LeaningTiltsTheModelForwardAndAgainstTheTurn) {
    Load(MotorScene());
    engine::Transform* model = player->transform()->Find("Model");
    Hold({0.5f, 0, 1}, 1);
    // Rotating the up vector shows where the model's head goes: positive z is forward and positive
    // x is to the right.
    const Vector3 lean = model->LocalRotation() * Vector3::Up();
    EXPECT_GT(lean.z, 0) << "forward lean";
    EXPECT_GT(lean.x, 0) << "a right turn leans right";
}

TEST_F(MotorTest, WithoutModelThereIsNoLeanAndTheRestWorks) {
    Load(With(MotorScene(), "m_Character: {ref: player/Model, component: AnimationController}",
              "m_Character: null"));
    // The same input that tilts the model in the leaning test, so an untouched rotation here is
    // due to the missing reference.
    Hold({0.5f, 0, 1}, 5);
    EXPECT_EQ(player->transform()->Find("Model")->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_GT(motor->m_ForwardAmount, 0);
}

TEST_F(MotorTest, FootGroundingEasesTowardFullWeightOnTheGroundAndHalfInTheAir) {
    // The weight starts at 0, so a rise can be measured from the first frame.
    Load(With(MotorScene(), "components: [{type: AnimationController}]",
              "components: [{type: AnimationController}, {type: GroundingIK, weight: 0}]"));
    auto* ik = player->GetComponentInChildren<engine::GroundingIK>();
    ASSERT_NE(ik, nullptr);
    Hold({}, 3);
    // The weight moves by 2 per second in even steps, so three frames at 60 frames a second bring
    // it to 0.1.
    EXPECT_NEAR(ik->weight, 3 * 2 * engine::Time::DeltaTime(), 1e-4);
    player->transform()->SetPosition({0, 20, 0});
    // Starting from full weight, one frame in the air takes off the same step, to about 0.967 on
    // the way down to one half.
    ik->weight = 1;
    Hold({}, 1);
    EXPECT_NEAR(ik->weight, 1 - 2 * engine::Time::DeltaTime(), 1e-4);
}

// Grounded velocity from root motion, from the two speeds, and in strafing mode; in the air from
// m_AirMovementSpeed. Only the horizontal part is set.
TEST_F(MotorTest, RootMotionCallbackSetsTheHorizontalVelocity) {
    struct Case {
        const char* fields;
        Vector3 move;
        Vector3 velocity;
    };
    const Case cases[] = {
        {"        m_MoveSpeedMultiplier: 2\n", {0, 0, 1}, {0, 0, 3}},  // the state's 1.5 m/s, doubled
        {"        UseRootMotion: false\n", {0, 0, 0.5f}, {0, 0, 1}},   // walk speed 2
        {"        UseRootMotion: false\n", {0, 0, 1}, {0, 0, 5}},      // run speed range's Max
        {"        UseRootMotion: false\n        m_Strafing: true\n", {0, 0, 0.5f}, {0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        test::TempContent content;
        test::TestWorld world(test::PreparedPlayerContent(content));
        world.LoadSceneText(MotorScene(c.fields), "Motor");
        auto* driver = engine::GameObject::Find("Player")->GetComponent<test::MotorDriver>();
        auto* body = driver->GetComponent<engine::RigidBody>();
        // Two frames without input put the character on the ground, so that the grounded speeds
        // apply and not the air speed.
        world.Frames(2);
        driver->move = c.move;
        world.Frames(1);
        EXPECT_NEAR(body->velocity->x, c.velocity.x, 1e-3);
        EXPECT_NEAR(body->velocity->z, c.velocity.z, 1e-3);
    }
}

TEST_F(MotorTest, InTheAirTheVelocityComesFromTheAirSpeed) {
    Load(MotorScene());
    player->transform()->SetPosition({0, 20, 0});
    Hold({0, 0, 0.5f}, 3);
    // The air speed of 5 is scaled by the input of 0.5, giving 2.5.
    EXPECT_NEAR(body->velocity->z, 5 * 0.5f, 1e-3);
    EXPECT_LT(body->velocity->y, 0) << "the vertical velocity is left alone";
}

TEST_F(MotorTest, PlaybackSpeedFollowsTheMultiplierOnlyWhileMovingOnTheGround) {
    Load(MotorScene("        m_AnimSpeedMultiplier: 1.5\n"));
    Hold({0, 0, 1}, 2);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    Hold({}, 1);
    // One frame without input is enough to bring the speed back to 1, so the change is not damped.
    EXPECT_FLOAT_EQ(animator->speed, 1);
}

}  // namespace
