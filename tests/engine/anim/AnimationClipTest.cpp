// Keyframed clips: states pose the bones from their clip at the state's time (looping or held at the
// ends), cross-fades and blended motions mix the poses by weight, root motion can come from the clip,
// and broken clip files are refused with the file, the line and the fault.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/math/MathExpect.h"

namespace test {
namespace {

using engine::Near;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Three bones swing 0 -> 60 -> 0 degrees about x, each with its own interpolation; "Late" keys only the
// middle of the clip; "Linear" also rises a metre over the clip.
constexpr const char* kSwing = R"(type: AnimationClip
length: 1
tracks:
  - path: Linear
    interpolation: Linear
    rotation: [[0, 0, 0, 0], [0.5, 60, 0, 0], [1, 0, 0, 0]]
    position: [[1, 0, 1, 0], [0, 0, 0, 0]]
  - path: Smooth
    rotation: [[0, 0, 0, 0], [0.5, 60, 0, 0], [1, 0, 0, 0]]
  - path: Step
    interpolation: Step
    rotation: [[0, 0, 0, 0], [0.5, 60, 0, 0], [1, 0, 0, 0]]
  - path: Late
    interpolation: Linear
    rotation: [[0.25, 10, 0, 0], [0.75, 40, 0, 0]]
)";

constexpr const char* kController = R"(
parameters: [{name: Mix, type: Float}]
defaultState: Loop
states:
  - {name: Loop, loop: true, clip: {asset: anim/clips/swing}}
  - {name: Once, clip: {asset: anim/clips/swing}}
  - {name: Rest, loop: true}
  - {name: Level, loop: true, clip: {asset: anim/clips/level}}
  - {name: Up, loop: true, clip: {asset: anim/clips/up}}
  - name: Blend
    loop: true
    blendParameter: Mix
    motions:
      - {threshold: 0, clip: {asset: anim/clips/level}}
      - {threshold: 1, clip: {asset: anim/clips/up}}
  - name: Walk
    loop: true
    rootMotion: Clip
    clip: {asset: anim/clips/stride}
    events: [{time: 0.5, call: Step}]
  - {name: Stride, rootMotion: Clip, clip: {asset: anim/clips/stride}}
)";

class AnimationClipTest : public AnimTest {
  protected:
    AnimationClipTest() {
        WriteClip("swing", kSwing);
        WriteClip("up",
                  "type: AnimationClip\ntracks:\n  - {path: Linear, rotation: [[0, 90, 0, 0]], "
                  "position: [[0, 0, 2, 0]]}\n  - {path: Step, rotation: [[0, 90, 0, 0]]}\n");
        WriteClip("level", "type: AnimationClip\ntracks: [{path: Linear, rotation: [[0, 0, 0, 0]]}]\n");
        WriteClip("stride",
                  "type: AnimationClip\nlength: 0.5\nrootPosition: [[0, 0, 0, 0], [0.5, 0, 0, 1]]\n");
        WriteController("clips", kController);
        animation = Animated("clips");
        for (const char* name : {"Linear", "Smooth", "Step", "Late"}) {
            engine::GameObject* bone = engine::GameObject::Create(name);
            bone->transform()->SetParent(animation->transform(), false);
        }
    }
    void WriteClip(const std::string& name, const std::string& text) const {
        content.Write("assets/anim/clips/" + name + ".yaml", text);
    }
    Transform* Bone(const char* name) const { return animation->transform()->Find(name); }
    float Pitch(const char* name) const { return PitchOf(Bone(name)); }
    /// The turn about x, in degrees from -180 to 180.
    static float PitchOf(const Transform* t) {
        const float x = t->LocalEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    void Seconds(double seconds, double frame = 0.125) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Frame(frame);
    }
    engine::AnimationController* animation;
};

struct SampleCase {
    const char* state;
    double seconds;
    float linear, smooth, step, late, height;
};

// Between keys and at them; a loop wraps into its next pass, a state that does not loop holds its end.
const SampleCase kSamples[] = {
    {"Loop", 0.125, 15.0f, -1, 0, 10, 0.125f},
    {"Loop", 0.25, 30, 30, 0, 10, 0.25f},
    {"Loop", 0.5, 60, 60, 60, 25, 0.5f},
    {"Loop", 0.75, 30, 30, 60, 40, 0.75f},
    {"Loop", 1.25, 30, 30, 0, 10, 0.25f},
    {"Once", 0.75, 30, 30, 60, 40, 0.75f},
    {"Once", 1.5, 0, 0, 0, 40, 1},
};

TEST_F(AnimationClipTest, StatesPoseTheBonesFromTheirClipAtKeysAndBetween) {
    for (const SampleCase& c : kSamples) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.seconds));
        animation->Play(c.state);
        Seconds(c.seconds);
        // Linear turns at the slerp-free rate of a normalised mix, so it reaches exactly half way only at
        // the segment's middle; a quarter into one it is within a degree of a quarter.
        EXPECT_NEAR(Pitch("Linear"), c.linear, c.seconds == 0.125 ? 1.0f : 0.01f);
        if (c.smooth >= 0) {
            EXPECT_NEAR(Pitch("Smooth"), c.smooth, 0.01f);
        }
        EXPECT_NEAR(Pitch("Step"), c.step, 0.01f);
        EXPECT_NEAR(Pitch("Late"), c.late, 0.01f);
        EXPECT_NEAR(Bone("Linear")->LocalPosition().y, c.height, 1e-4f);
    }
}

TEST_F(AnimationClipTest, SmoothKeysEaseOutOfAndIntoEachKey) {
    Seconds(0.125);
    EXPECT_GT(Pitch("Smooth"), 0.5f);
    EXPECT_LT(Pitch("Smooth"), Pitch("Linear") - 3) << "slow away from the first key";
    Seconds(0.25);
    EXPECT_GT(Pitch("Smooth"), Pitch("Linear") + 3) << "and slow into the second";
}

// Halfway through a one-second fade from "Level" (Linear at 0 degrees) to "Up" (Linear and Step at 90
// degrees, Linear 2 m up), each bone is half of each pose, a channel that one clip does not key taking
// that clip's share from the rest pose.
TEST_F(AnimationClipTest, CrossFadeHalfwayGivesTheBlendOfBothPoses) {
    animation->Play("Level");
    Frame(0.125);
    animation->CrossFadeInFixedTime("Up", 1);
    Seconds(0.5);
    ASSERT_TRUE(animation->IsInTransition());
    EXPECT_NEAR(Pitch("Linear"), 45, 0.01f);
    EXPECT_NEAR(Pitch("Step"), 45, 0.01f);
    EXPECT_NEAR(Bone("Linear")->LocalPosition().y, 1, 1e-4f);
    EXPECT_NEAR(Pitch("Smooth"), 0, 0.01f) << "keyed by neither: at rest";
    Seconds(0.5);
    EXPECT_FALSE(animation->IsInTransition());
    EXPECT_NEAR(Pitch("Linear"), 90, 0.01f);
    EXPECT_NEAR(Bone("Linear")->LocalPosition().y, 2, 1e-4f);
}

TEST_F(AnimationClipTest, BlendedMotionsMixTheirClipsByWeight) {
    animation->Play("Blend");
    for (float mix : {0.0f, 0.5f, 1.0f, 2.0f}) {
        animation->SetFloat("Mix", mix);
        Frame(0.125);
        EXPECT_NEAR(Pitch("Linear"), 90 * std::min(mix, 1.0f), 0.01f) << mix;
        EXPECT_NEAR(Bone("Linear")->LocalPosition().y, 2 * std::min(mix, 1.0f), 1e-4f) << mix;
    }
}

// The stride clip covers a metre each half-second pass: frames that jump past its end and over several
// passes move the character by the whole distance and fire its event once per pass.
TEST_F(AnimationClipTest, RootMotionFromTheClipAndEventsAtItsNormalisedTimes) {
    animation->gameObject()->AddComponent<EventListener>();
    animation->applyRootMotion = true;
    animation->Play("Walk");
    Seconds(1.5, 0.3);
    EXPECT_TRUE(Near(animation->transform()->Position(), {0, 0, 3}, 1e-4f));
    EXPECT_TRUE(animation->HasRootMotion());
    EXPECT_EQ(AnimCalls(), (std::vector<std::string>{"Step()", "Step()", "Step()"}));
    EXPECT_FLOAT_EQ(animation->CurrentState().length, 0.5f) << "the state takes its clip's length";

    animation->Play("Stride");
    Seconds(2);
    EXPECT_TRUE(Near(animation->transform()->Position(), {0, 0, 4}, 1e-4f)) << "one pass, then held";
}

// A model's own controller leaves its bones to the character's controller above it, and poses them
// itself once it is taken out of the character.
TEST_F(AnimationClipTest, AnInnerControllerPosesOnlyWhenNoOuterOneDoes) {
    WriteClip("nod", "type: AnimationClip\ntracks: [{bone: Head, rotation: [[0, 30, 0, 0]]}]\n");
    WriteClip("bow", "type: AnimationClip\ntracks: [{bone: Head, rotation: [[0, 60, 0, 0]]}]\n");
    WriteController("nod", "states: [{name: Nod, clip: {asset: anim/clips/nod}}]\n");
    WriteController("bow", "states: [{name: Bow, clip: {asset: anim/clips/bow}}]\n");
    engine::AnimationController* outer = Animated("nod", "Character");
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(outer->transform(), false);
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->transform()->SetParent(model->transform(), false);
    model->AddComponent<engine::AnimationController>()->controller = LoadController("bow");
    Frame(0.125);
    EXPECT_NEAR(PitchOf(head->transform()), 30, 0.01f) << "posed by the outer controller";
    model->transform()->SetParent(nullptr);
    Frame(0.125);
    EXPECT_NEAR(PitchOf(head->transform()), 60, 0.01f) << "by its own, once taken out";
    model->transform()->SetParent(outer->transform());
    Frame(0.125);
    EXPECT_NEAR(PitchOf(head->transform()), 30, 0.01f) << "and by the outer one again when back";
}

struct BadClip {
    const char* name;
    const char* text;
    const char* error;
};

const BadClip kBadClips[] = {
    {"short key", "type: AnimationClip\ntracks:\n  - path: A\n    rotation: [[0, 1, 2]]\n",
     "bad_0.yaml:4: AnimationClip.tracks: expected a list of 4 numbers"},
    {"negative time", "type: AnimationClip\ntracks:\n  - {path: A, position: [[-1, 0, 0, 0]]}\n",
     "bad_1.yaml:3: AnimationClip.tracks: a key's time must not be negative, not -1"},
    {"two keys at one time",
     "type: AnimationClip\ntracks:\n  - path: A\n    scale:\n      - [0.5, 1, 1, 1]\n      - [0.5, 2, 2, "
     "2]\n",
     "bad_2.yaml:6: AnimationClip.tracks: keys at 0.5 s and 0.5 s are less than 0.0001 s apart"},
    {"key past the end",
     "type: AnimationClip\nlength: 0.5\ntracks: [{bone: Head, rotation: [[0.75, 0, 0, 0]]}]\n",
     "track Head: a rotation key at 0.75 s is past the clip's length of 0.5 s"},
    {"one bone twice", "type: AnimationClip\ntracks: [{bone: Head}, {bone: Head}]\n", "two tracks move Head"},
    {"zero length", "type: AnimationClip\nlength: 0\n", "length must be above 0 and at most 600 s, not 0"},
    {"unknown bone", "type: AnimationClip\ntracks:\n  - {bone: Tail}\n", "bad_6.yaml:3:"},
};

TEST_F(AnimationClipTest, BrokenClipsAreRefusedWithTheFileLineAndFault) {
    for (const BadClip& c : kBadClips) {
        SCOPED_TRACE(c.name);
        const std::string name = "bad_" + std::to_string(&c - kBadClips);
        WriteClip(name, c.text);
        std::string error;
        EXPECT_EQ(engine::AssetDatabase::Get().Load("anim/clips/" + name, error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("anim/clips/" + name + ".yaml"), std::string::npos) << error;
    }
}

TEST_F(AnimationClipTest, AChannelOfMoreKeysThanTheLimitIsRefused) {
    std::string keys;
    for (size_t i = 0; i <= engine::AnimationClip::kMaxKeys; ++i)
        keys += "[" + std::to_string(i * 0.001) + ", 0, 0, 0], ";
    WriteClip("long", "type: AnimationClip\nlength: 5\ntracks:\n  - path: A\n    rotation: [" + keys + "]\n");
    std::string error;
    EXPECT_EQ(engine::AssetDatabase::Get().Load("anim/clips/long", error), nullptr);
    EXPECT_NE(error.find("long.yaml:5: AnimationClip.tracks: 4097 keys, more than the 4096"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace test
