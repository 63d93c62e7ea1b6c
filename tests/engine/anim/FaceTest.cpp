// The face on the humanoid rig: the eyes close and open again at the blink interval, and the mouth moves
// for as long as it was told to talk, then rests.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Face.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace {

using engine::Face;
using engine::GameObject;

constexpr const char* kFace = R"(
scene: Test
objects:
  - name: Head
    id: head
    components:
      - type: Face
        leftEye: {ref: head/LeftEye}
        rightEye: {ref: head/RightEye}
        mouth: {ref: head/Mouth}
        blinkInterval: [1, 1]
        blinkSeconds: 0.2
    children:
      - {name: LeftEye, scale: [1, 2, 1]}
      - {name: RightEye}
      - {name: Mouth}
)";

float Height(const char* path) {
    return GameObject::Find(path)->transform()->LocalScale().y;
}

TEST(Face, TheEyesCloseAndOpenAgainAtTheBlinkInterval) {
    test::TestWorld world;
    world.LoadSceneText(kFace);
    world.Frames(54);  // 0.9 s
    EXPECT_FLOAT_EQ(Height("Head/LeftEye"), 2);
    EXPECT_FLOAT_EQ(Height("Head/RightEye"), 1);
    world.Frames(12);  // 1.1 s: in the middle of the blink
    EXPECT_LT(Height("Head/LeftEye"), 0.6f) << "each eye closes from its own rest scale";
    EXPECT_LT(Height("Head/RightEye"), 0.3f);
    world.Frames(12);  // 1.3 s
    EXPECT_FLOAT_EQ(Height("Head/LeftEye"), 2);
    EXPECT_FLOAT_EQ(Height("Head/RightEye"), 1);
}

TEST(Face, TheMouthMovesWhileTalkingAndRestsWhenTheLineIsOverOrStopped) {
    test::TestWorld world;
    world.LoadSceneText(kFace);
    Face* face = GameObject::Find("Head")->GetComponent<Face>();
    face->Talk(0.5f);
    float lowest = 10, highest = 0;
    for (int frame = 0; frame < 24; ++frame) {
        world.Frames(1);
        lowest = std::min(lowest, Height("Head/Mouth"));
        highest = std::max(highest, Height("Head/Mouth"));
    }
    EXPECT_TRUE(face->Talking());
    EXPECT_LT(lowest, 0.8f);
    EXPECT_GT(highest, 1.8f);
    world.Frames(12);
    EXPECT_FALSE(face->Talking());
    EXPECT_FLOAT_EQ(Height("Head/Mouth"), 1);

    face->Talk(5);
    world.Frames(5);
    face->StopTalking();
    EXPECT_FALSE(face->Talking());
    EXPECT_FLOAT_EQ(Height("Head/Mouth"), 1);
}

}  // namespace
