// An interaction spot's IK: switching it on hands the character's hands their targets, bend goals and
// grips; off, the weights drop to 0 and the targets stay; a hand the spot has no target for is left as
// it was; the spot goes back to where it woke on ResetPose; a player without a full-body IK is said once
// and the rest still switches.
#include "game/player/StateIK.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/HandPoser.h"
#include "game/core/ActionTrigger.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;

// The spot names targets for the right hand and none for the left, and leaves Body unset so that
// it has to be looked up from the player. Grip, Elbow and Pose are separate objects, so a target
// handed to the wrong slot fails a pointer comparison.
constexpr const char* kScene = R"(
scene: Test
objects:
  - name: GameManager
    components:
      - {type: Lume.GameManager, Player: {ref: player, component: AnimationController}}
  - name: Player
    id: player
    components:
      - {type: AnimationController}
      - {type: Lume.HumanoidBehavior}
    children:
      - name: Model
        components:
          - {type: FullBodyBipedIK}
        children:
          - name: RightHand
            components: [{type: HandPoser}]
  - name: Spot
    id: spot
    position: [1, 0, 1]
    components:
      - type: Lume.StateIK
        IsPlayer: true
        EffectRotation: true
        RightHand: {ref: spot/Grip}
        RightHandBendGoal: {ref: spot/Elbow}
        RightHandPoser: {ref: player/Model/RightHand, component: HandPoser}
        RightHandPoseTransfrom: {ref: spot/Pose}
    children:
      - {name: Grip}
      - {name: Elbow}
      - {name: Pose}
  - name: Door
    components:
      - {type: Lume.ActionTrigger, IsPlayer: true, Ik: {ref: spot, component: Lume.StateIK}}
)";

// No frames are stepped, so SetIk has to write the IK component and the poser within the call
// itself.
TEST(StateIK, SwitchesTheRightHandOnlyAndKeepsItsTargetsWhenOff) {
    test::TestWorld world;
    world.LoadSceneText(kScene);
    auto* spot = GameObject::Find("Spot")->GetComponent<Lume::StateIK>();
    auto* body = GameObject::Find("Player/Model")->GetComponent<engine::FullBodyBipedIK>();
    auto* poser = GameObject::Find("Player/Model/RightHand")->GetComponent<engine::HandPoser>();
    engine::Transform* grip = GameObject::Find("Spot/Grip")->transform();
    // Weights of 0.3 and 0.2 differ from the 1 and 0 that SetIk gives the right hand, so a stray
    // write to the left hand in either direction would show.
    body->leftHand = {grip, 0.3f, 0.2f};  // whatever the left hand was doing

    spot->SetIk(true);
    EXPECT_EQ(spot->Body.Get(), body) << "found in the player's children";
    EXPECT_EQ(body->rightHand.target.Get(), grip);
    EXPECT_EQ(body->rightHand.positionWeight, 1);
    EXPECT_EQ(body->rightHand.rotationWeight, 1);
    EXPECT_EQ(body->rightArm.bendGoal.Get(), GameObject::Find("Spot/Elbow")->transform());
    EXPECT_EQ(body->rightArm.weight, 1);
    EXPECT_TRUE(poser->Enabled());
    EXPECT_EQ(poser->poseRoot.Get(), GameObject::Find("Spot/Pose")->transform());
    EXPECT_EQ(body->leftHand.positionWeight, 0.3f) << "the left hand keeps its state";
    EXPECT_EQ(body->leftHand.rotationWeight, 0.2f);

    spot->SetIk(false);
    EXPECT_EQ(body->rightHand.target.Get(), grip) << "the target stays";
    EXPECT_EQ(body->rightHand.positionWeight, 0);
    EXPECT_EQ(body->rightHand.rotationWeight, 0);
    // Unlike the hand target, the bend goal and the poser's root are cleared when switched off, so
    // code that runs afterwards cannot count on them still being set.
    EXPECT_EQ(body->rightArm.bendGoal.Get(), nullptr);
    EXPECT_EQ(body->rightArm.weight, 0);
    EXPECT_FALSE(poser->Enabled());
    EXPECT_EQ(poser->poseRoot.Get(), nullptr);
}

// The spot wakes at (1, 0, 1) and is moved to (5, 1, 5) after the IK is on, so the position check
// can pass only if ResetPose restores a remembered place. The weight check shows that the same
// call also releases the hand.
TEST(StateIK, ResetPoseSwitchesOffAndPutsTheSpotBack) {
    test::TestWorld world;
    world.LoadSceneText(kScene);
    auto* spot = GameObject::Find("Spot")->GetComponent<Lume::StateIK>();
    auto* body = GameObject::Find("Player/Model")->GetComponent<engine::FullBodyBipedIK>();
    spot->SetIk(true);
    spot->transform()->SetPosition({5, 1, 5});
    spot->ResetPose();
    EXPECT_EQ(spot->transform()->Position(), (engine::Vector3{1, 0, 1}));
    EXPECT_EQ(body->rightHand.positionWeight, 0);
}

// Nothing here touches the spot directly: the door reaches it through its Ik reference, so the
// weight going to 1 and back to 0 covers SetAction and StopAction passing the switch on.
TEST(StateIK, TheActionSwitchesTheSpotsIk) {
    test::TestWorld world;
    world.LoadSceneText(kScene);
    auto* body = GameObject::Find("Player/Model")->GetComponent<engine::FullBodyBipedIK>();
    auto* door = GameObject::Find("Door")->GetComponent<Lume::ActionTrigger>();
    door->SetAction();
    EXPECT_EQ(body->rightHand.positionWeight, 1);
    door->StopAction();
    EXPECT_EQ(body->rightHand.positionWeight, 0);
}

// The poser is referenced by the spot itself and sits on the RightHand child, so it does not
// depend on finding the body. A missing body must therefore be logged without ending SetIk early.
TEST(StateIK, APlayerWithoutAFullBodyIkIsSaidAndTheGripStillSwitches) {
    test::TestWorld world;
    world.LoadSceneText(kScene);
    // Immediate destruction matters because SetIk runs in the same frame and searches the player's
    // children; a deferred destroy could still let it find the component.
    engine::Object::DestroyImmediate(GameObject::Find("Player/Model")->GetComponent<engine::FullBodyBipedIK>());
    auto* spot = GameObject::Find("Spot")->GetComponent<Lume::StateIK>();
    spot->SetIk(true);
    EXPECT_TRUE(world.Log().Contains("the player has no full-body IK"));
    EXPECT_TRUE(GameObject::Find("Player/Model/RightHand")->GetComponent<engine::HandPoser>()->Enabled());
}

}  // namespace
