// The procedural foot step, the followers and the glide onto a bone: the edge cases that show their
// faults (both feet stepping at once, an extrapolated turn overshooting, the glide not landing, a bone
// attachment skipped when the glide stops).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "game/player/FollowRotation.h"
#include "game/player/IKFootSolver.h"
#include "game/player/RagDoll.h"
#include "game/player/TransformPositionLerp.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Both feet share the body and the settings and refer to each other, so they come due for a step
// in the same frame and one has to wait. The floor's top is at height 0, so a foot's height is the
// arc alone.
TEST(IKFootSolver, StepsBeyondTheDistanceInAnArcAndNeverWithBothFeet) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [40, 1, 40]}]
  - {name: Body, id: body, position: [0, 1, 0]}
  - name: LeftFoot
    id: left
    components:
      - {type: IKFootSolver, body: {ref: body}, otherFoot: {ref: right, component: IKFootSolver}, stepDistance: 1, stepHeight: 0.5, speed: 2}
  - name: RightFoot
    id: right
    components:
      - {type: IKFootSolver, body: {ref: body}, otherFoot: {ref: left, component: IKFootSolver}, stepDistance: 1, stepHeight: 0.5, speed: 2}
)");
    auto* left = GameObject::Find("LeftFoot")->GetComponent<IKFootSolver>();
    auto* right = GameObject::Find("RightFoot")->GetComponent<IKFootSolver>();
    engine::Transform* body = GameObject::Find("Body")->transform();
    // Lets the feet find their first place on the floor before the body moves.
    world.Frames(2);
    body->SetPosition({0, 1, 0.9f});
    world.Frames(5);
    EXPECT_FALSE(left->IsMoving() || right->IsMoving()) << "within stepDistance: planted";

    body->SetPosition({0, 1, 1.5f});
    world.Frames(1);
    ASSERT_NE(left->IsMoving(), right->IsMoving()) << "exactly one foot steps";
    // Remembers the first foot, since the other may step later in the loop and its arc is not
    // checked.
    IKFootSolver* stepping = left->IsMoving() ? left : right;
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_FALSE(left->IsMoving() && right->IsMoving());
        if (stepping->IsMoving()) {
            // The foot advances lerp after placing itself, so the position belongs to the value
            // one step earlier. At t = 0.5 the arc peaks at stepHeight, 0.5.
            const float t = engine::Clamp01(stepping->lerp - engine::Time::DeltaTime() * stepping->speed);
            EXPECT_NEAR(stepping->currentPosition.y, std::sin(t * std::numbers::pi_v<float>) * 0.5f, 1e-4f);
        }
        // A step at speed 2 takes about 30 frames, so the 40 in this loop cover the landing.
        world.Frames(1);
    }
    EXPECT_NEAR(stepping->transform()->Position().z, 1.5f, 1e-4f) << "landed on the new spot";
}

TEST(FollowRotation, AJumpOfMoreThanNinetyDegreesIsFollowedWithoutOvershoot) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - {name: Target, id: target}
  - name: Follower
    components: [{type: FollowRotation, target: {ref: target}, extrapolateRotation: true, smoothSpeed: 6}]
)");
    engine::Transform* target = GameObject::Find("Target")->transform();
    engine::Transform* follower = GameObject::Find("Follower")->transform();
    target->SetRotation(engine::Quaternion::Euler(0, 120, 0));
    for (int frame = 0; frame < 120; ++frame) {
        world.Frames(1);
        // The follower starts at identity, so an angle above 120 means that it swung past the
        // target; the extra 0.01 is for rounding.
        EXPECT_LE(engine::Angle(follower->Rotation(), engine::Quaternion::Identity()), 120.01f);
    }
    EXPECT_LT(engine::Angle(follower->Rotation(), target->Rotation()), 0.5f);
}

// The cup starts about 2.9 units from the hand, so the distance to the bone tells gliding from
// landed.
struct GlideTest : ::testing::Test {
    test::TestWorld world;
    Lume::TransformPositionLerp* glide = nullptr;
    engine::Transform* hand = nullptr;

    void SetUp() override {
        world.LoadSceneText(R"(
scene: Test
objects:
  - name: Character
    id: character
    components: [{type: AnimationController}]
    children:
      - {name: RightHand, position: [0.4, 1.2, 0.3]}
  - name: Cup
    position: [3, 0, 0]
    components:
      - {type: Lume.TransformPositionLerp, m_Animator: {ref: character, component: AnimationController}, BoneToFollow: RightHand}
)");
        glide = GameObject::Find("Cup")->GetComponent<Lume::TransformPositionLerp>();
        hand = GameObject::Find("Character/RightHand")->transform();
    }
};

TEST_F(GlideTest, TheGlideLandsAboutAFifteenthOfASecondInAndStaysOnTheBone) {
    glide->StartLerp(true);
    world.Frames(3);
    // In the third frame the factor is 1/60 x 1000 x 3/60 = 0.83, still below 1, so a gap has to
    // remain.
    EXPECT_GT(engine::Distance(glide->transform()->Position(), hand->Position()), 0.01f) << "still gliding";
    world.Frames(1);  // the fourth frame: dt x speed = 1/60 x 1000 x 4/60 > 1
    EXPECT_LT(engine::Distance(glide->transform()->Position(), hand->Position()), 1e-4f);
    // Moves the bone after the landing, to show that the cup keeps following and did not just stop
    // at the old place.
    hand->SetPosition({-1, 1, 2});
    world.Frames(1);
    EXPECT_LT(engine::Distance(glide->transform()->Position(), hand->Position()), 1e-4f);
}

TEST_F(GlideTest, StoppingTheGlideStillAttachesToTheBone) {
    // Has to be set before StartLerp, which does the parenting within the call: the parent is
    // checked before a frame has run.
    glide->MakeChildOfBone = true;
    glide->StartLerp(false);
    EXPECT_EQ(glide->transform()->Parent(), hand);
    // Read after the attaching, so the comparison covers just the frames that follow.
    const Vector3 at = glide->transform()->Position();
    world.Frames(5);
    EXPECT_EQ(glide->transform()->Position(), at) << "no gliding";
}

TEST(RagDoll, LetsGoBetweenOneAndFourSecondsAndStaysLimp) {
    // Different seeds give the random delay different values, and a new world per seed starts the
    // clock again.
    for (uint64_t seed : {1u, 2u, 3u}) {
        test::TestWorld world({}, seed);
        world.LoadSceneText(R"(
scene: Test
objects:
  - name: Body
    components: [{type: AnimationController}, {type: RagDoll}]
)");
        auto* animator = GameObject::Find("Body")->GetComponent<engine::AnimationController>();
        // One frame short of the earliest release at one second.
        world.Frames(59);
        EXPECT_TRUE(animator->Enabled());
        // Brings the total to 242 frames, just past the latest release at four seconds.
        world.Frames(4 * 60 + 2 - 59);
        EXPECT_FALSE(animator->Enabled());
        // Half a second more shows that the animator is not switched on again.
        world.Frames(30);
        EXPECT_FALSE(animator->Enabled());
    }
}

}  // namespace
