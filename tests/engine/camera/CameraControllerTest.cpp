// The camera controller shows the highest-priority active virtual camera (ties: the latest activated),
// blends to a new one with its default blend, updates in the mode game code sets, and shakes briefly.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera/ImpulseSource.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/camera/CameraRigTest.h"
#include "tests/engine/math/MathExpect.h"

namespace test {
namespace {

using engine::CameraBlendStyle;
using engine::CameraUpdateMode;

using CameraControllerTest = CameraRigTest;

// MakeVirtual takes a name, an x position, a priority and a field of view. Each camera stands at
// its own x, so the main camera's x tells which one is shown.
TEST_F(CameraControllerTest, ShowsTheHighestPriorityAndItsFieldOfView) {
    engine::VirtualCamera* low = MakeVirtual("Low", 0, 10, 40);
    engine::VirtualCamera* high = MakeVirtual("High", 10, 20, 25);
    Frames(1);
    EXPECT_EQ(controller->ActiveVirtualCamera(), high);
    EXPECT_FLOAT_EQ(MainX(), 10);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25);
    // Priorities are compared again each frame: 5 is now below Low's 10, and the view changes
    // without anything being activated.
    high->priority = 5;
    Frames(1);
    EXPECT_EQ(controller->ActiveVirtualCamera(), low);
    EXPECT_FLOAT_EQ(MainX(), 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST_F(CameraControllerTest, TiesGoToTheMostRecentlyActivated) {
    engine::VirtualCamera* first = MakeVirtual("First", 0, 10);
    engine::VirtualCamera* second = MakeVirtual("Second", 10, 10);
    Frames(1);
    EXPECT_EQ(controller->ActiveVirtualCamera(), second);
    // Switching First off and on makes it the latest activated, although it was created before
    // Second.
    first->gameObject()->SetActive(false);
    first->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(controller->ActiveVirtualCamera(), first);
}

TEST_F(CameraControllerTest, WithoutVirtualCamerasTheCameraStaysPut) {
    camera->transform()->SetPosition({3, 4, 5});
    Frames(2);
    EXPECT_EQ(controller->ActiveVirtualCamera(), nullptr);
    EXPECT_TRUE(engine::Near(camera->transform()->Position(), {3, 4, 5}));
}

struct BlendCase {
    const char* name;
    engine::CameraBlend blend;
    float atQuarter;  ///< main camera x a quarter second into a blend from x = 0 to x = 10
    // Main camera x after half a second of the same blend.
    float atHalf;
};

// Without a curve the blend gets an empty one, which only matters for the Custom style.
engine::CameraBlend Blend(CameraBlendStyle style, float seconds, engine::AnimationCurve curve = {}) {
    return {style, seconds, std::move(curve)};
}

// The custom curve climbs in a straight line to 1 at half time and stays.
const BlendCase kBlends[] = {
    {"ease", Blend(CameraBlendStyle::EaseInOut, 1), 10 * 0.15625f, 5},
    {"linear", Blend(CameraBlendStyle::Linear, 1), 2.5f, 5},
    {"custom",
     Blend(CameraBlendStyle::Custom, 1,
           engine::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 2, 0}, {1, 1, 0, 0}})),
     5, 10},
    {"cut", Blend(CameraBlendStyle::Cut, 1), 10, 10},
    {"no time", Blend(CameraBlendStyle::Linear, 0), 10, 10},
};

// The ease follows 3t² - 2t³, which is 0.15625 at a quarter. Each case counts 60 frames to a
// second: one frame to start, 15 to a quarter, 15 more to half, and 31 to pass the end.
TEST_F(CameraControllerTest, BlendsToANewCameraByItsStyle) {
    for (const BlendCase& c : kBlends) {
        SCOPED_TRACE(c.name);
        // Puts the view on From within one frame, whatever blend the case before left behind.
        controller->defaultBlend = Blend(CameraBlendStyle::Cut, 0);
        engine::VirtualCamera* from = MakeVirtual("From", 0, 10);
        Frames(1);
        // Set before the frame that notices the new camera, because a blend takes its settings
        // when it starts.
        controller->defaultBlend = c.blend;
        engine::VirtualCamera* to = MakeVirtual("To", 10, 20);
        Frames(1);
        EXPECT_FLOAT_EQ(MainX(), c.blend.IsCut() ? 10 : 0) << "the change shows where the blend starts";
        Frames(15);
        EXPECT_NEAR(MainX(), c.atQuarter, 1e-3f);
        Frames(15);
        EXPECT_NEAR(MainX(), c.atHalf, 1e-3f);
        // The custom curve has already reached x = 10 here, but its blend still counts as running
        // until its time is up.
        EXPECT_EQ(controller->IsBlending(), !c.blend.IsCut());
        Frames(31);
        EXPECT_FALSE(controller->IsBlending());
        EXPECT_FLOAT_EQ(MainX(), 10);
        // Both must be gone before the next case: this To, with priority 20, would win over the
        // next From.
        engine::Object::DestroyImmediate(from->gameObject());
        engine::Object::DestroyImmediate(to->gameObject());
    }
}

TEST_F(CameraControllerTest, RunningBlendKeepsTheSettingsItStartedWith) {
    MakeVirtual("From", 0, 10);
    Frames(1);
    controller->defaultBlend = Blend(CameraBlendStyle::Linear, 1);
    MakeVirtual("To", 10, 20);
    Frames(1);
    // Switching to a cut now must not end the running blend: 30 of 60 frames still give half of
    // 10.
    controller->defaultBlend = Blend(CameraBlendStyle::Cut, 0);
    Frames(30);
    EXPECT_NEAR(MainX(), 5, 1e-3f);
}

TEST_F(CameraControllerTest, ChangeDuringABlendStartsFromTheBlendedView) {
    MakeVirtual("A", 0, 10);
    Frames(1);
    controller->defaultBlend = Blend(CameraBlendStyle::Linear, 1);
    MakeVirtual("B", 10, 20);
    // One frame to start the blend and 30 to bring it halfway.
    Frames(31);
    ASSERT_NEAR(MainX(), 5, 1e-3f);
    MakeVirtual("C", -10, 30);
    Frames(1);
    // The new blend starts from the mixed view at 5, so the camera does not jump to either A or B.
    EXPECT_NEAR(MainX(), 5, 1e-3f);
    Frames(30);
    // Halfway from 5 to -10.
    EXPECT_NEAR(MainX(), -2.5f, 1e-3f);
}

// The blend still runs, giving the linear quarter of 10 after 1 + 15 frames.
TEST_F(CameraControllerTest, CustomStyleWithoutACurveBlendsLinearlyWithAWarning) {
    MakeVirtual("A", 0, 10);
    Frames(1);
    controller->defaultBlend = Blend(CameraBlendStyle::Custom, 1);
    MakeVirtual("B", 10, 20);
    Frames(16);
    EXPECT_NEAR(MainX(), 2.5f, 1e-3f);
    EXPECT_TRUE(tw.Log().Contains("Main: CameraController.defaultBlend is Custom without a curve"));
}

struct ModeCase {
    CameraUpdateMode mode;
    bool physicsTarget;
    // Whether the camera reaches a moved target through frames alone. Smart is expected to do so
    // unless the target has a rigid body.
    bool followsWithoutPhysicsSteps;
};

// With the time scale at 0 there are no physics steps, only frames.
const ModeCase kModes[] = {
    {CameraUpdateMode::PhysicsStep, false, false}, {CameraUpdateMode::LateUpdate, false, true},
    {CameraUpdateMode::LateUpdate, true, true},    {CameraUpdateMode::Smart, false, true},
    {CameraUpdateMode::Smart, true, false},
};

TEST_F(CameraControllerTest, UpdateModeDecidesWhetherFramesOrPhysicsStepsMoveTheCamera) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << static_cast<int>(c.mode) << ", physics " << c.physicsTarget);
        // The case before may have changed the scale, and the first view of the follower needs a
        // physics step in some modes.
        engine::Time::SetTimeScale(1);
        controller->updateMode = c.mode;
        engine::GameObject* target = engine::GameObject::Create("Target");
        // Without gravity the body stays where the test puts it, so only the test moves the
        // target.
        if (c.physicsTarget) target->AddComponent<engine::RigidBody>()->useGravity = false;
        engine::VirtualCamera* follower = MakeVirtual("Follower", 0, 10);
        follower->follow = target->transform();
        follower->followSpace = engine::FollowSpace::World;
        // The frame must be long enough to contain a physics step, or PhysicsStep mode would not
        // update the camera at all.
        world.Frame(0.05);
        EXPECT_FLOAT_EQ(MainX(), 0);
        engine::Time::SetTimeScale(0);
        // Moved while time stands still, so a camera tied to physics steps must stay at 0.
        target->transform()->SetPosition({4, 0, 0});
        Frames(2);
        EXPECT_FLOAT_EQ(MainX(), c.followsWithoutPhysicsSteps ? 4 : 0);
        engine::Time::SetTimeScale(1);
        // Physics steps run again, so now every mode has to arrive at 4.
        world.Frame(0.05);
        EXPECT_FLOAT_EQ(MainX(), 4);
        engine::Object::DestroyImmediate(target);
        engine::Object::DestroyImmediate(follower->gameObject());
    }
}

// A virtual camera at the origin and a shake source; the main camera's distance from the origin is the shake.
class ShakeRig : public CameraRig {
  public:
    explicit ShakeRig(uint64_t seed) : CameraRig(seed) {
        MakeVirtual("View", 0, 10);
        source = engine::GameObject::Create("Shaker")->AddComponent<engine::ImpulseSource>();
        // One frame puts the main camera on the view at the origin, so any later distance comes
        // from a shake.
        Frames(1);
    }
    // Runs the world on by count frames and returns the distance after each one, so two calls in a
    // row look at successive stretches of time.
    std::vector<float> Offsets(int count) {
        std::vector<float> offsets;
        for (int i = 0; i < count; ++i) {
            Frames(1);
            offsets.push_back(camera->transform()->Position().Magnitude());
        }
        return offsets;
    }
    engine::ImpulseSource* source;
};

// Inherits the rig as well, so tests use its members directly; the fixed seed makes every run
// shake alike.
class ImpulseTest : public ::testing::Test, public ShakeRig {
  protected:
    ImpulseTest() : ShakeRig(7) {}
};

TEST_F(ImpulseTest, ShakeMovesTheViewThenDecaysToExactlyNothing) {
    source->duration = 0.5f;
    source->GenerateImpulseWithForce(3);
    // 30 frames are the whole 0.5 s. The largest offset of the first 10 is set against that of the
    // last 6, because a swinging shake can pass near zero in any single frame.
    const std::vector<float> during = Offsets(30);
    const float early = *std::max_element(during.begin(), during.begin() + 10);
    EXPECT_GT(early, 0.01f);
    EXPECT_LT(*std::max_element(during.begin() + 24, during.end()), early);
    // Compared exactly: after its duration the shake must leave no small remainder in the view.
    for (float offset : Offsets(10)) EXPECT_EQ(offset, 0);
}

TEST_F(ImpulseTest, ShakeRunsAlongTheImpulsesDirection) {
    source->defaultVelocity = {1, 0, 0};
    source->GenerateImpulse();
    Frames(3);
    const engine::Vector3 offset = camera->transform()->Position();
    // Only asks for some movement, since the shake swings and may be on either side. The other two
    // axes must be exactly zero.
    EXPECT_NE(offset.x, 0);
    EXPECT_EQ(offset.y, 0);
    EXPECT_EQ(offset.z, 0);
}

TEST_F(ImpulseTest, DurationThatIsNotPositiveWarnsAndDoesNotShake) {
    // Zero is the edge of what is refused: the call returns without a shake and names the object
    // and the value.
    source->duration = 0;
    source->GenerateImpulse();
    for (float offset : Offsets(3)) EXPECT_EQ(offset, 0);
    EXPECT_TRUE(tw.Log().Contains("Shaker: ImpulseSource.duration 0 must be above 0"));
}

// Worlds with the same seed shake the same way.
TEST(Impulse, SameSeedShakesTheSame) {
    std::vector<float> first;
    {
        // The block ends the first world before the second one is made.
        ShakeRig rig(11);
        rig.source->GenerateImpulse();
        first = rig.Offsets(20);
    }
    ShakeRig again(11);
    again.source->GenerateImpulse();
    // Exact equality of all 20 offsets: anything random in a shake has to come from the world's
    // seed.
    EXPECT_EQ(again.Offsets(20), first);
}

}  // namespace
}  // namespace test
