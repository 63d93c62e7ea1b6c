// Grounding lifts a paw onto a step under it by the weight and leaves the others; a two-legged grounder
// leaves the arms alone.
#include "engine/ik/GroundingIK.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;

// A cat 0.3 m tall standing on the ground at y = 0, a 0.1 m step under its front-left paw only.
constexpr const char* kCat = R"(
scene: Test
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [4, 1, 4]}]
  - name: Step
    position: [-0.1, 0.05, 0.3]
    components: [{type: BoxCollider, size: [0.1, 0.1, 0.1]}]
  - name: Cat
    components:
      - {type: AnimationController}
      - {type: GroundingIK, quadruped: true}
    children:
      - {name: LeftUpperArm, position: [-0.1, 0.3, 0.3], children: [{name: LeftLowerArm, position: [0, -0.15, 0.02], children: [{name: LeftHand, position: [0, -0.15, -0.02]}]}]}
      - {name: RightUpperArm, position: [0.1, 0.3, 0.3], children: [{name: RightLowerArm, position: [0, -0.15, 0.02], children: [{name: RightHand, position: [0, -0.15, -0.02]}]}]}
      - {name: LeftUpperLeg, position: [-0.1, 0.3, -0.3], children: [{name: LeftLowerLeg, position: [0, -0.15, -0.02], children: [{name: LeftFoot, position: [0, -0.15, 0.02]}]}]}
      - {name: RightUpperLeg, position: [0.1, 0.3, -0.3], children: [{name: RightLowerLeg, position: [0, -0.15, -0.02], children: [{name: RightFoot, position: [0, -0.15, 0.02]}]}]}
)";

// Position() is the world position, so this is the height over the ground's top at y = 0, with the
// parents' offsets included. Find's result is used unchecked: the name must exist in the loaded
// scene.
float PawHeight(const char* name) {
    return GameObject::Find(name)->transform()->Position().y;
}

TEST(GroundingIK, LiftsThePawOnTheStepByTheWeight) {
    struct Case {
        bool quadruped;
        float weight;
        float frontLeft;
    };
    // At rest the front-left paw is at 0.3 - 0.15 - 0.15 = 0 and the step's top is at 0.05 + 0.1 /
    // 2 = 0.1, so full weight expects 0.1 and half weight 0.05. The last case keeps full weight
    // and turns off the quadruped flag, which must leave that paw at 0.
    for (const Case c : {Case{true, 1, 0.1f}, Case{true, 0.5f, 0.05f}, Case{true, 0, 0}, Case{false, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << (c.quadruped ? "four legs, " : "two legs, ") << c.weight);
        // A new world for each case starts the legs from the scene's pose instead of the last
        // case's result.
        test::TestWorld world;
        world.LoadSceneText(kCat);
        auto* ik = GameObject::Find("Cat")->GetComponent<engine::GroundingIK>();
        ik->quadruped = c.quadruped;
        ik->weight = c.weight;
        // A lift added again each frame would be well past the 2 mm tolerance after three.
        world.Frames(3);
        EXPECT_NEAR(PawHeight("LeftHand"), c.frontLeft, 2e-3f);
        EXPECT_NEAR(PawHeight("RightHand"), 0, 2e-3f);
        EXPECT_NEAR(PawHeight("LeftFoot"), 0, 2e-3f);
        EXPECT_NEAR(PawHeight("RightFoot"), 0, 2e-3f);
    }
}

}  // namespace
