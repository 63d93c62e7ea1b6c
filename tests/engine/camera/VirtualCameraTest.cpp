// Virtual cameras place themselves: at an offset from the follow target (turning with it, or in world
// axes), aimed at the aim target or along the followed target, damped after their first update; with no
// targets they stay where they are.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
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

// The aim point turns with the look-at target: a close-up aims at the face, not at the feet.
TEST_F(VirtualCameraTest, AimOffsetIsInTheLookAtTargetsAxes) {
    vcam->lookAt = target;
    vcam->aimOffset = {0, 1, 1};  // target faces +x: one up and one along +x
    Frames(1);
    EXPECT_TRUE(Near(Self()->Forward(), engine::Vector3{3, 0, 0}.Normalized(), 1e-5f));
}

// The camera stands before the first collider between what it frames and where it would be; colliders
// beside the way, trigger zones and layers it does not see (the follow target's own body) do not move it.
TEST_F(VirtualCameraTest, AvoidingObstaclesItStandsBeforeTheWall) {
    const auto box = [](const char* name, Vector3 at, bool trigger) {  // a unit cube
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->isTrigger = trigger;
        return o;
    };
    target->gameObject()->SetLayer(8);  // the player's own body, on a layer the camera does not see
    target->gameObject()->AddComponent<engine::CapsuleCollider>();
    vcam->avoidObstacles = true;
    vcam->obstacleLayers = engine::LayerMask{~(1u << 8)};
    vcam->obstacleRadius = 0.2f;
    struct Case {
        const char* name;
        Vector3 wallAt;
        bool trigger;
        float x;  ///< where the camera ends up along x (it would be at -1)
    };
    for (const Case& c :
         {Case{"wall between", {0, 0, 0}, false, 0.5f + 0.2f}, Case{"wall beside", {0, 0, 3}, false, -1},
          Case{"trigger zone between", {0, 0, 0}, true, -1}}) {
        engine::GameObject* wall = box("Wall", c.wallAt, c.trigger);
        vcam->gameObject()->SetActive(false);
        vcam->gameObject()->SetActive(true);
        Frames(1);
        EXPECT_NEAR(Self()->Position().x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(Self()->Position().y, (1 - c.x) / 2, 1e-3f) << c.name << ": on the way there";
        engine::Object::DestroyImmediate(wall);
    }
}

// In a jump higher than the wall, the sweep starts no higher than the set height above the ground, so
// the camera stays on this side of the wall instead of passing over it.
TEST_F(VirtualCameraTest, AJumpOverTheWallsHeightDoesNotCarryTheCameraOverIt) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->transform()->SetLocalScale({10, 1, 10});
    floor->AddComponent<engine::BoxCollider>();  // its top at y = 0
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1, 0});  // the wall: x from -0.5 to 0.5, up to y = 2.5
    wall->transform()->SetLocalScale({1, 3, 1});
    wall->AddComponent<engine::BoxCollider>();
    target->SetPosition({1, 3, 0});  // the follow target high in a jump, beyond the wall's top
    vcam->avoidObstacles = true;
    vcam->obstacleRadius = 0.2f;
    Frames(1);
    EXPECT_LT(Self()->Position().x, -0.5f) << "without a ground height it goes over the wall";
    vcam->obstacleOriginHeight = 0.8f;
    vcam->gameObject()->SetActive(false);
    vcam->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_GT(Self()->Position().x, 0.5f) << "on the target's side of the wall";
}

}  // namespace
}  // namespace test
