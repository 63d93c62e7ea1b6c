// Virtual cameras place themselves: at an offset from the follow target (turning with it, or in world
// axes), aimed at the aim target or along the followed target, damped after their first update; with no
// targets they stay where they are.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/camera/CameraRigTest.h"
#include "tests/engine/math/MathExpect.h"

namespace test {
namespace {

using engine::FollowSpace;
using engine::Near;
using engine::Quaternion;
using engine::SameRotation;
using engine::Vector3;

class VirtualCameraTest : public CameraRigTest {
  protected:
    VirtualCameraTest() {
        target = engine::GameObject::Create("Target")->transform();
        target->SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
        vcam = MakeVirtual("Follower", 0, 10);
        vcam->follow = target;
        vcam->followOffset = {0, 1, -2};
    }
    engine::Transform* Self() const { return vcam->transform(); }

    engine::Transform* target;
    engine::VirtualCamera* vcam;
};

TEST_F(VirtualCameraTest, OffsetInTheTargetsFrameTurnsWithItAndLooksItsWay) {
    Frames(1);
    EXPECT_TRUE(Near(Self()->Position(), {-1, 1, 0}, 1e-5f));
    EXPECT_TRUE(SameRotation(Self()->Rotation(), target->Rotation()));
    EXPECT_TRUE(Near(camera->transform()->Position(), {-1, 1, 0}, 1e-5f)) << "the controller shows it";
}

TEST_F(VirtualCameraTest, OffsetInWorldAxesKeepsTheCamerasOwnRotation) {
    vcam->followSpace = FollowSpace::World;
    Self()->SetRotation(Quaternion::Euler(0, 45, 0));
    Frames(1);
    EXPECT_TRUE(Near(Self()->Position(), {1, 1, -2}, 1e-5f));
    EXPECT_TRUE(SameRotation(Self()->Rotation(), Quaternion::Euler(0, 45, 0)));
}

TEST_F(VirtualCameraTest, AimTargetDecidesWhereItLooks) {
    engine::Transform* spot = engine::GameObject::Create("Spot")->transform();
    spot->SetPosition({-1, 1, 5});
    vcam->lookAt = spot;
    Frames(1);
    EXPECT_TRUE(Near(Self()->Forward(), {0, 0, 1}, 1e-5f));
}

TEST_F(VirtualCameraTest, WithoutTargetsItStaysWhereItIsPlaced) {
    vcam->follow = nullptr;
    Self()->SetPositionAndRotation({3, 2, 1}, Quaternion::Euler(0, 30, 0));
    Frames(3);
    EXPECT_TRUE(Near(Self()->Position(), {3, 2, 1}));
    EXPECT_TRUE(SameRotation(Self()->Rotation(), Quaternion::Euler(0, 30, 0)));
}

// Each update closes the fraction 1 - exp(-dt / damping) of the remaining gap.
TEST_F(VirtualCameraTest, DampingSnapsOnTheFirstUpdateThenLags) {
    vcam->followSpace = FollowSpace::World;
    vcam->followOffset = {};
    vcam->positionDamping = 0.5f;
    Frames(1);
    EXPECT_TRUE(Near(Self()->Position(), {1, 0, 0}));
    target->SetPosition({3, 0, 0});
    Frames(1);
    const float fraction = 1 - std::exp(-(1.0f / 60) / 0.5f);
    EXPECT_NEAR(Self()->Position().x, 1 + 2 * fraction, 1e-4f);
    vcam->gameObject()->SetActive(false);
    vcam->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Near(Self()->Position(), {3, 0, 0})) << "enabling again snaps";
}

}  // namespace
}  // namespace test
