// The cat's figure stands on four legs that its grounding finds: a low step under one front paw lifts
// that paw alone, and her own body is no ground for her paws.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace {

// The cat held still (no route; a kinematic body) with a 5 cm step under her front-left paw.
constexpr const char* kScene = R"(
scene: Test
objects:
  - name: Floor
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [4, 1, 4]}]
  - name: Step
    position: [-0.08, 0.025, 0.16]
    components: [{type: BoxCollider, size: [0.08, 0.05, 0.08]}]
  - template: Cat
    overrides:
      .: {RigidBody: {isKinematic: true}}
)";

float PawHeight(const char* paw) {
    return engine::GameObject::Find(paw)->transform()->Position().y;
}

TEST(CatTemplate, AStepUnderOnePawLiftsThatPawOnly) {
    test::TestWorld world;
    world.LoadSceneText(kScene);
    world.Frames(3);
    const float rest = PawHeight("RightHand");
    EXPECT_NEAR(rest, 0.01f, 0.01f) << "the paws stand on the floor";
    EXPECT_NEAR(PawHeight("LeftHand") - rest, 0.05f, 5e-3f);
    for (const char* paw : {"LeftFoot", "RightFoot"}) EXPECT_NEAR(PawHeight(paw), rest, 2e-3f) << paw;
    EXPECT_FALSE(world.Log().Contains("no transform"));
}

}  // namespace
