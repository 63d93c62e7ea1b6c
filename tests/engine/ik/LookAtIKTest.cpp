// The look-at turns the head from its pose toward the target by the weight, no further than the
// maximum angle, without accumulating over frames, and gives the pose back when switched off.
#include "engine/ik/LookAtIK.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::LookAtIK;
using engine::Vector3;

struct LookCase {
    Vector3 target;
    float weight;
    float maxAngle;
    float expectedYaw;  // degrees the head faces to the right of the body
};

class LookAtIKTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAtIKTest, TurnsTheHeadByWeightWithinTheLimit) {
    const LookCase c = GetParam();
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Body
    children:
      - name: Head
        position: [0, 1.6, 0]
        components:
          - {type: LookAtIK}
  - name: Target
)");
    GameObject::Find("Target")->transform()->SetPosition(c.target);
    auto* ik = GameObject::Find("Body/Head")->GetComponent<LookAtIK>();
    ik->target = GameObject::Find("Target")->transform();
    ik->weight = c.weight;
    ik->maxAngle = c.maxAngle;
    world.Frames(5);  // several frames: the turn must not add up
    const Vector3 facing = ik->transform()->Rotation() * Vector3::Forward();
    EXPECT_NEAR(engine::SignedAngle(Vector3::Forward(), facing, Vector3::Up()), c.expectedYaw, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookAtIKTest,
                         ::testing::Values(LookCase{{5, 1.6f, 5}, 1, 70, 45},    // full weight: at it
                                           LookCase{{5, 1.6f, 5}, 0.5f, 70, 22.5f},  // half way
                                           LookCase{{5, 1.6f, 0}, 1, 60, 60},    // held at the limit
                                           LookCase{{5, 1.6f, 5}, 0, 70, 0}));   // off by weight

TEST(LookAtIK, SwitchedOffOrWithoutTargetTheHeadKeepsItsPose) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Head
    rotation: [0, 10, 0]
    components:
      - {type: LookAtIK}
  - name: Target
    position: [-5, 0, 0]
)");
    auto* ik = GameObject::Find("Head")->GetComponent<LookAtIK>();
    const engine::Quaternion pose = ik->transform()->LocalRotation();
    world.Frames(2);
    EXPECT_LT(engine::Angle(ik->transform()->LocalRotation(), pose), 0.01f) << "no target";
    ik->target = GameObject::Find("Target")->transform();
    world.Frames(2);
    EXPECT_GT(engine::Angle(ik->transform()->LocalRotation(), pose), 60.0f);
    ik->SetEnabled(false);
    EXPECT_LT(engine::Angle(ik->transform()->LocalRotation(), pose), 0.01f) << "pose given back";
}

}  // namespace
