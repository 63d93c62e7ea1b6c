// The hand poser copies the fingers' local rotations from the pose's bones of the same names, by weight,
// and gives the animated fingers back when switched off.
#include "engine/ik/HandPoser.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;

TEST(HandPoser, CopiesTheGripByNameAndWeightAndLetsGo) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Hand
    components:
      - {type: HandPoser, poseRoot: {ref: grip}}
    children:
      - name: Index
        position: [0.1, 0, 0]
        children:
          - {name: IndexTip, position: [0.03, 0, 0]}
      - {name: Thumb, position: [0.05, 0, 0.03], rotation: [0, 20, 0]}
  - name: Grip
    id: grip
    children:
      - name: Index
        rotation: [0, 0, -80]
        children:
          - {name: IndexTip, rotation: [0, 0, -60]}
      - {name: Pinky, rotation: [0, 0, -90]}
)");
    auto* poser = GameObject::Find("Hand")->GetComponent<engine::HandPoser>();
    // Paths are needed because Index and IndexTip exist under both Hand and Grip; a bare name
    // would not say which one is meant.
    auto rotationOf = [](const char* path) { return GameObject::Find(path)->transform()->LocalRotation(); };
    world.Frames(1);
    EXPECT_LT(engine::Angle(rotationOf("Hand/Index"), Quaternion::Euler(0, 0, -80)), 0.01f);
    EXPECT_LT(engine::Angle(rotationOf("Hand/Index/IndexTip"), Quaternion::Euler(0, 0, -60)), 0.01f);
    // Thumb has no bone of its name under Grip, so it keeps its own 20 degrees.
    EXPECT_LT(engine::Angle(rotationOf("Hand/Thumb"), Quaternion::Euler(0, 20, 0)), 0.01f) << "not in the grip";

    // The unposed Index is at identity, so half of the 80 degree bend is 40. Blending from the
    // last frame's result instead would leave it at the 80 degrees already reached.
    poser->weight = 0.5f;
    world.Frames(3);
    EXPECT_NEAR(engine::Angle(rotationOf("Hand/Index"), Quaternion::Identity()), 40, 0.05f);

    poser->SetEnabled(false);
    // No frame runs after the switch-off, so SetEnabled(false) itself has to put the rotations
    // back.
    EXPECT_LT(engine::Angle(rotationOf("Hand/Index"), Quaternion::Identity()), 0.01f);
    EXPECT_LT(engine::Angle(rotationOf("Hand/Index/IndexTip"), Quaternion::Identity()), 0.01f);
}

}  // namespace
