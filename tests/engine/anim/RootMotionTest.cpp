// Root motion: states move and turn the animated object at their velocity in its own frame, blended by
// parameters and across cross-fades; a root-motion receiver on the object takes the motion over.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/math/MathExpect.h"

namespace test {
namespace {

using engine::Near;
using engine::Quaternion;
using engine::Vector3;

// An eighth of a second is exact in binary, so eight frames add up to one second without rounding,
// and 2 m/s gives exactly 0.25 m a frame.
constexpr double kFrame = 0.125;

// Walk is the default state, so a test that plays nothing gets 2 m/s along local z. Step alone
// does not loop and ends after 0.5 s.
constexpr const char* kMotion = R"(
parameters:
  - {name: Forward, type: Float}
  - {name: Side, type: Float}
defaultState: Walk
states:
  - {name: Walk, loop: true, velocity: [0, 0, 2]}
  - {name: Idle, loop: true}
  - {name: Turn, loop: true, turnRate: 90}
  - {name: Step, length: 0.5, velocity: [0, 0, 2]}
  - name: Move
    loop: true
    blendParameter: Forward
    motions:
      - {threshold: 1, velocity: [0, 0, 2]}
      - {threshold: 0, velocity: [0, 0, 0]}
      - {threshold: 2, velocity: [0, 0, 6], turnRate: 30}
  - name: Strafe
    loop: true
    blendParameter: Side
    blendParameterY: Forward
    motions:
      - {position: [0, 1], velocity: [0, 0, 2]}
      - {position: [1, 0], velocity: [2, 0, 0]}
      - {position: [-1, 0], velocity: [-2, 0, 0]}
)";

// The hero starts turned by 90 degrees, so a motion applied in world space instead of the hero's
// own frame would show up on the wrong axis.
class RootMotionTest : public AnimTest {
  protected:
    RootMotionTest() {
        WriteController("motion", kMotion);
        animation = Animated("motion");
        hero = animation->transform();
        // Local +z becomes world +x and local +x becomes world -z; the expected vectors below are
        // all in world space.
        hero->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    }
    // Runs whole frames: Seconds(1) is 8 and Seconds(0.5) is 4. The small margin keeps rounding in
    // the sum from adding one frame more.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame(kFrame);
    }
    engine::AnimationController* animation;
    engine::Transform* hero;
};

TEST_F(RootMotionTest, StateMovesTheObjectAtItsVelocityInTheObjectsFrame) {
    animation->applyRootMotion = true;
    Seconds(1);
    EXPECT_TRUE(Near(hero->Position(), {2, 0, 0}, 1e-4f));
    // The delta covers the last frame only, 2 m/s for 0.125 s, while the position above has
    // gathered all eight.
    EXPECT_TRUE(Near(animation->DeltaPosition(), {0.25f, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(animation->Velocity(), {2, 0, 0}, 1e-4f));
    EXPECT_TRUE(animation->HasRootMotion());
}

// applyRootMotion keeps its default here: the last frame still reports its 0.25 m, but the hero
// stays at the origin.
TEST_F(RootMotionTest, WithoutApplyRootMotionTheMotionIsOnlyReported) {
    Seconds(1);
    EXPECT_TRUE(Near(hero->Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(animation->DeltaPosition(), {0.25f, 0, 0}, 1e-5f));
}

// 90 degrees a second make 11.25 a frame; after eight frames the hero has gone from 90 to 180.
TEST_F(RootMotionTest, TurnRateTurnsAboutTheUpAxis) {
    animation->applyRootMotion = true;
    animation->Play("Turn");
    Seconds(1);
    EXPECT_TRUE(engine::SameRotation(hero->Rotation(), Quaternion::Euler(0, 180, 0), 1e-4f));
    EXPECT_TRUE(engine::SameRotation(animation->DeltaRotation(), Quaternion::Euler(0, 11.25f, 0), 1e-5f));
}

TEST_F(RootMotionTest, ControllerSpeedScalesTheMotion) {
    animation->applyRootMotion = true;
    animation->speed = 2;
    Seconds(1);
    EXPECT_TRUE(Near(hero->Position(), {4, 0, 0}, 1e-4f));
}

// Step moves for 0.5 s at 2 m/s, which is 1 m; the second half of the run adds nothing, and its
// last delta is zero.
TEST_F(RootMotionTest, StateThatDoesNotLoopStopsMovingAtItsEnd) {
    animation->applyRootMotion = true;
    animation->Play("Step");
    Seconds(1);
    EXPECT_TRUE(Near(hero->Position(), {1, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(animation->DeltaPosition(), {0, 0, 0}));
}

// Over a fade of 0.5 s from Walk to Idle, the walk's share falls to 3/4, 1/2, 1/4 and 0.
TEST_F(RootMotionTest, CrossFadeBlendsTheMotionByTheFadesProgress) {
    animation->applyRootMotion = true;
    animation->CrossFadeInFixedTime("Idle", 0.5f);
    Seconds(0.5);
    // Each of the four frames moves 0.25 m times the walk's share at the end of that frame, 0.375
    // m together; the fourth share is 0.
    EXPECT_TRUE(Near(hero->Position(), {0.25f * (0.75f + 0.5f + 0.25f), 0, 0}, 1e-5f));
    // Once the fade is over only Idle is left, and it has neither a velocity nor a turn rate.
    EXPECT_FALSE(animation->HasRootMotion());
}

struct Blend1D {
    float forward;
    float speed;  ///< m/s forward
};

// Motions at 0, 1 and 2 (listed out of order in the asset) give 0, 2 and 6 m/s, held beyond the ends.
const Blend1D kBlends1D[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 4}, {3, 6}};

// At 0.5 the speed is halfway from 0 to 2, and at 1.5 halfway from 2 to 6. applyRootMotion stays
// unset, so the motion that also turns cannot swing the hero away from +x between cases.
TEST_F(RootMotionTest, OneParameterBlendInterpolatesBetweenNeighbouringMotions) {
    animation->Play("Move");
    for (const Blend1D& b : kBlends1D) {
        SCOPED_TRACE(b.forward);
        animation->SetFloat("Forward", b.forward);
        Frame(kFrame);
        EXPECT_TRUE(Near(animation->Velocity(), {b.speed, 0, 0}, 1e-4f));
    }
}

// Side 1 selects the local velocity (2, 0, 0), which is (0, 0, -2) in the world because the hero
// faces +x.
TEST_F(RootMotionTest, TwoParameterBlendIsExactOnAMotionsPosition) {
    animation->Play("Strafe");
    const std::pair<engine::Vector2, Vector3> cases[] = {
        {{0, 1}, {2, 0, 0}}, {{1, 0}, {0, 0, -2}}, {{-1, 0}, {0, 0, 2}}};
    for (const auto& [at, velocity] : cases) {
        SCOPED_TRACE(engine::Show(at));
        animation->SetFloat("Side", at.x);
        animation->SetFloat("Forward", at.y);
        Frame(kFrame);
        EXPECT_TRUE(Near(animation->Velocity(), velocity, 1e-4f));
    }
}

// The receiver is called once for each of the eight frames. The hero ends at 1 m instead of 2, so
// the controller has not added its own movement on top.
TEST_F(RootMotionTest, ReceiverOnTheObjectTakesTheMotionOver) {
    animation->applyRootMotion = true;
    auto* mover = animation->gameObject()->AddComponent<HalfMover>();
    Seconds(1);
    EXPECT_EQ(mover->calls, 8);
    EXPECT_TRUE(Near(hero->Position(), {1, 0, 0}, 1e-4f));
}

// What counts is that the receiver is on the object: disabled, it gets no calls, yet the
// controller does not step in for it.
TEST_F(RootMotionTest, DisabledReceiverStillKeepsTheControllerFromMovingTheObject) {
    animation->applyRootMotion = true;
    auto* mover = animation->gameObject()->AddComponent<HalfMover>();
    mover->SetEnabled(false);
    Seconds(1);
    EXPECT_EQ(mover->calls, 0);
    EXPECT_TRUE(Near(hero->Position(), {0, 0, 0}));
}

// The receiver is called although applyRootMotion is not set. In a frame without game time the
// delta and the velocity must both be zero, not values left from an earlier frame.
TEST_F(RootMotionTest, NoTimeNoMotionButTheReceiverIsStillCalled) {
    auto* mover = animation->gameObject()->AddComponent<HalfMover>();
    engine::Time::SetTimeScale(0);
    Frame(kFrame);
    EXPECT_EQ(mover->calls, 1);
    EXPECT_TRUE(Near(animation->DeltaPosition(), {0, 0, 0}));
    EXPECT_TRUE(Near(animation->Velocity(), {0, 0, 0}));
}

}  // namespace
}  // namespace test
