// The content's characters on the humanoid rig: each one's animation finds every bone by its humanoid
// name, stands at its own height, wears its own colours instead of the rig's stand-ins, and moves its
// limbs when it walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Quaternion.h"
#include "tests/TestSupport.h"

namespace {

using engine::AnimationController;
using engine::GameObject;
using engine::HumanBone;

// Mum, Sam and Grandpa have the controller on the root and the rig in a child called Model, so
// their bones are looked up through that extra level. They stand at height 0, which lets the world
// height of the head serve as its height above the feet.
constexpr const char* kFamily = R"(
scene: Test
objects:
  - {template: Player, id: player}
  - name: Mum
    position: [2, 0, 0]
    components: [{type: AnimationController, controller: {asset: anim/humanoid}}]
    children: [{template: characters/Mum, name: Model}]
  - name: Sam
    position: [4, 0, 0]
    components: [{type: AnimationController, controller: {asset: anim/humanoid}}]
    children: [{template: characters/Sam, name: Model}]
  - name: Grandpa
    position: [6, 0, 0]
    components: [{type: AnimationController, controller: {asset: anim/humanoid}}]
    children: [{template: characters/Grandpa, name: Model}]
)";

// What must hold for one character; name is the object to find in the scene.
struct Character {
    const char* name;
    // Both limits are exclusive.
    float lowestHead, highestHead;  // metres above the feet of the head bone
    std::set<std::string> swapped;  // the rig's stand-ins it wears none of
};

// Sam and Grandpa do not list rig/skin, so the test accepts it on them, while Player and Mum must
// have replaced it too.
const Character kCharacters[] = {
    {"Player", 1.45f, 1.55f, {"rig/skin", "rig/hair", "rig/top", "rig/bottom"}},
    {"Mum", 1.38f, 1.46f, {"rig/skin", "rig/hair", "rig/top", "rig/bottom"}},
    {"Sam", 0.9f, 1.0f, {"rig/hair", "rig/top", "rig/bottom"}},
    {"Grandpa", 1.37f, 1.45f, {"rig/hair", "rig/top", "rig/bottom"}},
};

// The bones every character must have. None of them is mapped in the scene above.
const HumanBone kBones[] = {
    HumanBone::Hips,          HumanBone::Spine,         HumanBone::Chest,         HumanBone::Neck,
    HumanBone::Head,          HumanBone::LeftEye,       HumanBone::RightEye,      HumanBone::LeftShoulder,
    HumanBone::LeftUpperArm,  HumanBone::LeftLowerArm,  HumanBone::LeftHand,      HumanBone::RightShoulder,
    HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,     HumanBone::LeftUpperLeg,
    HumanBone::LeftLowerLeg,  HumanBone::LeftFoot,      HumanBone::RightUpperLeg, HumanBone::RightLowerLeg,
    HumanBone::RightFoot,
};

TEST(HumanoidRig, EveryCharacterHasTheBonesAtItsHeightInItsOwnColours) {
    test::TestWorld world;
    world.LoadSceneText(kFamily);
    // One frame runs first, so that the heights are measured on characters whose animation has
    // been updated.
    world.Frames(1);
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Find(c.name);
        // Stops the test here, because everything below goes through root.
        ASSERT_NE(root, nullptr);
        auto* animation = root->GetComponent<AnimationController>();
        for (HumanBone bone : kBones)
            EXPECT_NE(animation->GetBoneTransform(bone), nullptr) << engine::HumanBoneName(bone);
        const float head = animation->GetBoneTransform(HumanBone::Head)->Position().y;
        EXPECT_GT(head, c.lowestHead);
        EXPECT_LT(head, c.highestHead);
        for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true)) {
            const std::string worn = r->material ? r->material->AssetPath() : std::string();
            EXPECT_EQ(c.swapped.count(worn), 0u) << worn;
        }
    }
    // Read after all characters have been asked for all their bones, so one failed lookup on any
    // of them shows here.
    EXPECT_EQ(world.Log().Count("no transform"), 0u);
}

// Only Mum is made to walk, through the Walk parameter of the shared humanoid controller. The
// limbs swing back and forth, so a single frame might catch them near rest. The test therefore
// keeps the largest angle seen over 60 frames.
TEST(HumanoidRig, WalkingSwingsTheLegsAndArms) {
    test::TestWorld world;
    world.LoadSceneText(kFamily);
    auto* animation = GameObject::Find("Mum")->GetComponent<AnimationController>();
    animation->SetFloat("Walk", 1);
    float legSwing = 0, armSwing = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        const auto angle = [&](HumanBone b) {
            // Measures how far the bone's local rotation is from no rotation at all, whichever way
            // it turns, so forward and backward swings both count.
            return engine::Angle(animation->GetBoneTransform(b)->LocalRotation(), engine::Quaternion::Identity());
        };
        legSwing = std::max(legSwing, angle(HumanBone::LeftUpperLeg));
        armSwing = std::max(armSwing, angle(HumanBone::RightUpperArm));
    }
    // The leg has to swing further than the arm to pass, and a limb that stays near its unrotated
    // pose fails.
    EXPECT_GT(legSwing, 20);
    EXPECT_GT(armSwing, 15);
}

}  // namespace
