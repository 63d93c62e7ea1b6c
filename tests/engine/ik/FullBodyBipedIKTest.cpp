// The full-body IK on a small humanoid skeleton built here: each hand and foot reaches its target as far
// as the limb allows, the elbow bends toward its goal, the weights blend from the animated pose, solves
// never add up over frames, a pose the animation writes is taken as the new one, and switching off gives
// the animated pose back.
#include "engine/ik/FullBodyBipedIK.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Arms of two 0.3 m bones held out sideways from shoulders at (+-0.2, 1.5, 0), elbows a little back;
// legs of two 0.45 m bones straight down from hips at (+-0.1, 1, 0).
constexpr const char* kSkeleton = R"(
scene: Test
objects:
  - name: Character
    components:
      - {type: AnimationController}
      - {type: FullBodyBipedIK}
    children:
      - name: Hips
        position: [0, 1, 0]
        children:
          - name: LeftUpperArm
            position: [-0.2, 0.5, 0]
            children:
              - name: LeftLowerArm
                position: [-0.3, 0, -0.02]
                children:
                  - {name: LeftHand, position: [-0.3, 0, 0.02]}
          - name: RightUpperArm
            position: [0.2, 0.5, 0]
            children:
              - name: RightLowerArm
                position: [0.3, 0, -0.02]
                children:
                  - {name: RightHand, position: [0.3, 0, 0.02]}
          - name: LeftUpperLeg
            position: [-0.1, 0, 0]
            children:
              - name: LeftLowerLeg
                position: [0, -0.45, 0.02]
                children:
                  - {name: LeftFoot, position: [0, -0.45, -0.02]}
          - name: RightUpperLeg
            position: [0.1, 0, 0]
            children:
              - name: RightLowerLeg
                position: [0, -0.45, 0.02]
                children:
                  - {name: RightFoot, position: [0, -0.45, -0.02]}
  - name: Target
  - name: Goal
)";

// Each test gets a new world, so no solver state carries over. The pointers belong to that world's
// scene and are set once SetUp has loaded it.
struct FullBodyBipedIKTest : ::testing::Test {
    test::TestWorld world;
    engine::FullBodyBipedIK* ik = nullptr;
    Transform* target = nullptr;
    Transform* goal = nullptr;

    void SetUp() override {
        world.LoadSceneText(kSkeleton);
        ik = GameObject::Find("Character")->GetComponent<engine::FullBodyBipedIK>();
        target = GameObject::Find("Target")->transform();
        goal = GameObject::Find("Goal")->transform();
    }
    static Transform* Bone(const char* name) { return GameObject::Find(name)->transform(); }
    // Replaces the whole left-hand effector: target, position weight and a rotation weight of 0,
    // so the hand's own turn is left alone unless a test sets it.
    void ReachLeft(Vector3 at, float positionWeight = 1) {
        target->SetPosition(at);
        ik->leftHand = {target, positionWeight, 0};
    }
};

TEST_F(FullBodyBipedIKTest, TheHandReachesWhatItCanAndStretchesTowardTheRest) {
    struct Case {
        Vector3 at;
        Vector3 expected;
    };
    // The hips at height 1 plus the upper arm's offset of 0.5.
    const Vector3 shoulder{-0.2f, 1.5f, 0};
    // Each bone is about 0.3007 long because of the 0.02 offset, so the straight arm reaches about
    // 0.6013, a little more than the hand's distance in the starting pose.
    const float kReach = 2 * std::sqrt(0.3f * 0.3f + 0.02f * 0.02f);  // both bones, the elbow a little back
    // The first target is about 0.54 from the shoulder and the second only 0.05. The last two are
    // 1.3 away, so the hand stops at the arm's length on the line toward them: x is about -0.801
    // in the third case, y about 0.899 in the fourth.
    const Case cases[] = {
        {{-0.6f, 1.2f, 0.2f}, {-0.6f, 1.2f, 0.2f}},  // within reach
        {{-0.25f, 1.5f, 0}, {-0.25f, 1.5f, 0}},      // folded close to the shoulder
        {{-1.5f, 1.5f, 0}, {-0.2f - kReach, 1.5f, 0}},  // beyond reach: the arm points at it, straight
        {{-0.2f, 0.2f, 0}, {-0.2f, 1.5f - kReach, 0}},  // beyond reach straight down
    };
    // The cases run one after another in the same world, so each also has to come out right after
    // the solve before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.at.x << ", " << c.at.y << ", " << c.at.z);
        ReachLeft(c.at);
        world.Frames(1);
        const Vector3 hand = Bone("LeftHand")->Position();
        EXPECT_LT(engine::Distance(hand, c.expected), 1e-3f);
        // Solving may only turn the bones. Measuring both halves catches a hand that arrives
        // because a bone was stretched.
        EXPECT_NEAR(engine::Distance(shoulder, Bone("LeftLowerArm")->Position()), kReach / 2, 1e-4f) << "bones keep length";
        EXPECT_NEAR(engine::Distance(Bone("LeftLowerArm")->Position(), hand), kReach / 2, 1e-4f);
        EXPECT_LT(engine::Distance(Bone("RightHand")->Position(), {0.8f, 1.5f, 0}), 1e-4f) << "the other hand stays";
    }
}

TEST_F(FullBodyBipedIKTest, TheBendGoalChoosesTheSideTheElbowPointsTo) {
    const Vector3 shoulder{-0.2f, 1.5f, 0};
    // 0.4 from the shoulder, well short of the arm's 0.6, so the elbow stands about 0.22 off the
    // line and has a clear side.
    const Vector3 reach{-0.6f, 1.5f, 0};
    // Behind the arm, below it and in front of it, each level with the middle of the reach.
    for (const Vector3 bendGoal : {Vector3{-0.4f, 1.5f, -1}, Vector3{-0.4f, 0.5f, 0}, Vector3{-0.4f, 1.5f, 1}}) {
        SCOPED_TRACE(testing::Message() << "goal " << bendGoal.x << ", " << bendGoal.y << ", " << bendGoal.z);
        ReachLeft(reach);
        goal->SetPosition(bendGoal);
        ik->leftArm = {goal, 1};
        world.Frames(1);
        const Vector3 axis = (reach - shoulder).Normalized();
        // Taking away the part along the shoulder-to-hand line leaves only the side the elbow is
        // on. The goal is treated the same way, as its distance along the line must not matter.
        const Vector3 elbowSide = engine::ProjectOnPlane(Bone("LeftLowerArm")->Position() - shoulder, axis);
        const Vector3 goalSide = engine::ProjectOnPlane(bendGoal - shoulder, axis);
        // A dot product of 0.999 allows about 2.6 degrees between the two sides.
        EXPECT_GT(engine::Dot(elbowSide.Normalized(), goalSide.Normalized()), 0.999f);
        EXPECT_LT(engine::Distance(Bone("LeftHand")->Position(), reach), 1e-3f);
    }
}

TEST_F(FullBodyBipedIKTest, WeightsBlendFromTheAnimatedPose) {
    // Read before the first frame, while no solve has touched the bones.
    const Vector3 animatedHand = Bone("LeftHand")->Position();
    const Vector3 at{-0.5f, 1.3f, 0.3f};
    struct Case {
        float positionWeight, master, share;
    };
    // The share is the product of the two weights, such as 0.5 x 0.5 = 0.25. A master weight of 0
    // must leave the hand where the animation has it, whatever the effector asks.
    for (const Case c : {Case{0.5f, 1, 0.5f}, Case{1, 0.5f, 0.5f}, Case{0.5f, 0.5f, 0.25f}, Case{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.positionWeight << " x " << c.master);
        ReachLeft(at, c.positionWeight);
        ik->weight = c.master;
        // Several frames, so that a solve starting from its own last result would go past the
        // expected share.
        world.Frames(3);
        // The blend is a straight line between positions. At a share of 0.5 the hand goes from
        // (-0.8, 1.5, 0) to (-0.65, 1.4, 0.15).
        EXPECT_LT(engine::Distance(Bone("LeftHand")->Position(), engine::Lerp(animatedHand, at, c.share)), 1e-3f);
    }
}

TEST_F(FullBodyBipedIKTest, RotationAndBodyEffectorsTurnTheHandAndMoveTheHips) {
    target->SetPosition({-0.6f, 1.2f, 0.2f});
    target->SetRotation(Quaternion::Euler(30, 60, 0));
    ik->leftHand = {target, 1, 1};
    goal->SetPosition({0, 0.9f, 0.1f});
    // The body effector moves the hips, and the shoulders with them, so the arm has to be solved
    // after it. From the moved shoulder the target is about 0.46 away, still within reach.
    ik->body = {goal, 1, 0};
    world.Frames(1);
    EXPECT_LT(engine::Angle(Bone("LeftHand")->Rotation(), target->Rotation()), 0.05f);
    EXPECT_LT(engine::Distance(Bone("Hips")->Position(), {0, 0.9f, 0.1f}), 1e-4f);
    EXPECT_LT(engine::Distance(Bone("LeftHand")->Position(), target->Position()), 1e-3f) << "reached from the moved hips";
}

TEST_F(FullBodyBipedIKTest, SolvesDoNotAddUpAndSwitchingOffGivesTheAnimatedPoseBack) {
    // The local rotations are taken before any solve, as the pose to come back to.
    const Quaternion upper = Bone("LeftUpperArm")->LocalRotation();
    const Quaternion lower = Bone("LeftLowerArm")->LocalRotation();
    // Half weight is what exposes adding up: at full weight a repeated solve would land on the
    // target anyway, while at half it would creep closer with each frame.
    ReachLeft({-0.4f, 1.2f, 0.3f}, 0.5f);
    world.Frames(1);
    const Vector3 once = Bone("LeftHand")->Position();
    world.Frames(5);
    EXPECT_LT(engine::Distance(Bone("LeftHand")->Position(), once), 1e-5f);
    // No frame runs between this and the checks, so switching off has to restore the pose itself.
    ik->SetEnabled(false);
    EXPECT_LT(engine::Angle(Bone("LeftUpperArm")->LocalRotation(), upper), 0.01f);
    EXPECT_LT(engine::Angle(Bone("LeftLowerArm")->LocalRotation(), lower), 0.01f);
}

TEST_F(FullBodyBipedIKTest, APoseTheAnimationWritesBetweenFramesIsTheNewPose) {
    ReachLeft({-0.4f, 1.2f, 0.3f});
    world.Frames(1);
    const Quaternion animated = Quaternion::Euler(0, 0, -40);  // the arm swung down by a clip
    // Stands in for a clip: the solver finds a rotation that is not the one it left behind and has
    // to take it as the animated pose.
    Bone("LeftUpperArm")->SetLocalRotation(animated);
    world.Frames(1);
    EXPECT_LT(engine::Distance(Bone("LeftHand")->Position(), target->Position()), 1e-3f);
    // With no weight the bones show the animated pose alone. It has to be the rotation written
    // above, neither the scene's first one nor the last solve.
    ik->weight = 0;
    world.Frames(1);
    EXPECT_LT(engine::Angle(Bone("LeftUpperArm")->LocalRotation(), animated), 0.01f);
}

// The hand has a target and full weight but no arm bones to move, which must not keep the foot
// from being solved. There are no hips either: the leg hangs directly under the character.
TEST(FullBodyBipedIK, ASkeletonWithoutArmsSolvesTheLegsItHas) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Character
    components:
      - {type: AnimationController}
      - type: FullBodyBipedIK
        leftHand: {target: {ref: target}, positionWeight: 1}
        leftFoot: {target: {ref: target}, positionWeight: 1}
    children:
      - name: LeftUpperLeg
        position: [0, 1, 0]
        children:
          - name: LeftLowerLeg
            position: [0, -0.5, 0.05]
            children:
              - {name: LeftFoot, position: [0, -0.5, -0.05]}
  - {name: Target, id: target, position: [0.3, 0.4, 0.3]}
)");
    world.Frames(2);
    // The target is about 0.73 from the top of the leg, whose two bones reach about 1.0, so the
    // foot can get there exactly.
    EXPECT_LT(engine::Distance(GameObject::Find("Character/LeftUpperLeg/LeftLowerLeg/LeftFoot")->transform()->Position(),
                               {0.3f, 0.4f, 0.3f}),
              1e-3f);
}

}  // namespace
