/*
 * Checks how the camera rig's pivot reacts to mouse axes, player movement, loss of control and
 * teleports, and how the rig passes settings on to the camera components. The fixture loads a
 * prepared scene, takes the rig from its singleton and runs one frame. Tests then set axes on the
 * shared Input, step frames and read the pivot's transform. The last two tests build their own
 * world, because they have to cut entries out of the scene text before it is loaded.
 */
#include "game/player/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraController.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameManager.h"
#include "game/player/CameraTargetSetPlayer.h"
#include "game/player/CameraUpdateChanger.h"
#include "game/player/CharacterController.h"
#include "game/player/ControllerInputManager.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace {

using engine::Input;
using engine::Transform;
using engine::Vector3;
using Lume::CameraManager;

// The content must be declared before the world, since the world's initializer uses it. Members
// are destroyed in reverse order, so the content also outlives the world.
struct CameraRigTest : ::testing::Test {
    test::TempContent content;
    test::TestWorld world{test::PreparedPlayerContent(content)};
    CameraManager* rig = nullptr;
    Transform* pivot = nullptr;
    Transform* player = nullptr;

    void SetUp() override {
        world.LoadSceneText(test::RigScene(), "Rig");
        rig = CameraManager::Instance();
        // A fatal check, because the next line dereferences the rig.
        ASSERT_NE(rig, nullptr);
        pivot = rig->FollowTarget.Get();
        player = engine::GameObject::Find("Player")->transform();
        world.Frames(1);
    }
    // Holds the axes for the given number of frames, then puts them back to zero. Without the
    // reset, later frames in the same test would go on turning the pivot, because the axis values
    // live in the shared Input.
    void Drag(float x, float y, int frames = 1) {
        Input::Get().SetAxis("Mouse X", x);
        Input::Get().SetAxis("Mouse Y", y);
        world.Frames(frames);
        Input::Get().SetAxis("Mouse X", 0);
        Input::Get().SetAxis("Mouse Y", 0);
    }
    // Euler angles are read in the range from 0 to 360, so a view 20 degrees above level reads as
    // 340, not -20.
    float Pitch() const { return pivot->LocalEulerAngles().x; }
};

// The pivot starts as a child of the player. Once detached it no longer inherits the player's
// rotation, and the captured offset of 1.5 upward is what ties it to the player.
TEST_F(CameraRigTest, InitCapturesThePivotOffsetAndDetachesIt) {
    EXPECT_EQ(pivot->Parent(), nullptr);
    EXPECT_LT(engine::Distance(rig->FollowTargetOffset, {0, 1.5f, 0}), 1e-5);
    EXPECT_EQ(rig->Controller.Get(), player->gameObject()->GetComponent<Lume::ControllerInputManager>());
    EXPECT_NE(rig->camera.Get(), nullptr);
}

TEST_F(CameraRigTest, PivotTurnsByTurnSpeedDegreesPerAxisUnitPerFrame) {
    // Two axis units give 3 degrees, so the turn speed here is 1.5 degrees per unit. The vertical
    // axis works with the opposite sign: -4 units give a pitch of +6.
    Drag(2, 0);
    EXPECT_NEAR(pivot->LocalEulerAngles().y, 3, 1e-3);
    EXPECT_FLOAT_EQ(rig->m_LookAngle, 3);
    Drag(0, -4);
    EXPECT_NEAR(Pitch(), 6, 1e-3) << "dragging down turns the view down";
    EXPECT_NEAR(pivot->LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(CameraRigTest, WithSmoothingThePivotTurnsPartOfTheStepPerFrame) {
    rig->m_TurnSmoothing = 6;
    Drag(2, 0);
    // The unsmoothed step of 3 degrees is scaled by smoothing times frame time. At 60 frames a
    // second that is 3 * 6 / 60, or 0.3 degrees in the first frame.
    EXPECT_NEAR(pivot->LocalEulerAngles().y, 3 * 6 * engine::Time::DeltaTime(), 1e-3);
}

TEST_F(CameraRigTest, PitchIsHeldBetweenTwentyUpAndFortyDown) {
    // Each frame asks for 15 degrees, so 20 frames ask for 300 and the pitch has to stop at 40.
    // The drag back asks for 600 degrees the other way and stops at -20, read as 340.
    Drag(0, -10, 20);
    EXPECT_NEAR(Pitch(), 40, 1e-3);
    Drag(0, 10, 40);
    EXPECT_NEAR(Pitch(), 340, 1e-3);
    Drag(3, 0, 5);  // yawing in the tilted pivot's own frame moves the pitch a little, never past the clamp
    EXPECT_GE(Pitch(), 340 - 1e-3);
    EXPECT_LT(Pitch(), 341);
    EXPECT_NEAR(pivot->LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(CameraRigTest, PivotFollowsThePlayerWithAnOffsetInWorldAxes) {
    player->SetPositionAndRotation({3, 0, -2}, engine::Quaternion::Euler(0, 90, 0));
    world.Frames(1);
    // The expected place is the player's position plus the captured offset: (3, 0, -2) + (0, 1.5,
    // 0).
    EXPECT_LT(engine::Distance(pivot->Position(), {3, 1.5f, -2}), 1e-3);
}

TEST_F(CameraRigTest, WithoutControlThePivotIsFrozenAndJumpsBackAfterwards) {
    rig->Controller->CanControl = false;
    player->SetPosition({4, 0, 4});
    Input::Get().SetAxis("Mouse X", 5);
    world.Frames(2);
    // The axis is at 5, yet the rig's own input value stays 0 while control is off.
    EXPECT_EQ(rig->x, 0);
    EXPECT_LT(engine::Distance(pivot->Position(), {0, 1.5f, 0}), 1e-3);
    EXPECT_NEAR(pivot->LocalEulerAngles().y, 0, 1e-3);
    // The axis is cleared before control returns, otherwise the next frame would turn the pivot as
    // well as move it. That single frame must cover the whole distance, so the pivot does not ease
    // back.
    Input::Get().SetAxis("Mouse X", 0);
    rig->Controller->CanControl = true;
    world.Frames(1);
    EXPECT_LT(engine::Distance(pivot->Position(), {4, 1.5f, 4}), 1e-2);
}

TEST_F(CameraRigTest, AfterATeleportTheViewIsLevelBehindThePlayer) {
    // Leaves the pivot turned by roughly 45 degrees and pitched by about 22, so a level view
    // behind the player can only come from the teleport.
    Drag(10, -5, 3);
    auto* spot = engine::GameObject::Create("Spot")->transform();
    spot->SetPositionAndRotation({-3, 0, 7}, engine::Quaternion::Euler(0, 135, 0));
    Lume::GameManager::Instance()->SetPlayerPosition(spot);
    // Read without running a frame: SetPlayerPosition must have placed and turned the pivot by the
    // time it returns.
    const Vector3 angles = pivot->EulerAngles();
    EXPECT_LT(engine::Distance(pivot->Position(), {-3, 1.5f, 7}), 1e-4) << "the pivot is at the player";
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.y, 135, 1e-2);
    EXPECT_NEAR(angles.z, 0, 1e-3);
}

TEST_F(CameraRigTest, DriveModeSwitchesTheCarCameraAndResetsTheMainCamera) {
    Transform* main = rig->CameraBrain->transform();
    rig->ChangeToDriveMode(true);
    EXPECT_TRUE(rig->CarCamera->ActiveSelf());
    EXPECT_EQ(main->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(main->LocalRotation(), engine::Quaternion::Identity());
    // The main camera's local transform is reset at once, but the active virtual camera is checked
    // only after a few frames have run.
    world.Frames(3);
    EXPECT_EQ(rig->CameraBrain->ActiveVirtualCamera(), rig->CarCamera->GetComponent<engine::VirtualCamera>());
    rig->ChangeToDriveMode(false);
    EXPECT_FALSE(rig->CarCamera->ActiveSelf());
}

TEST_F(CameraRigTest, UpdateModeBlendAndProfileAreHandedToTheirComponents) {
    rig->ChangeCameraUpdateMode(engine::CameraUpdateMode::Smart);
    EXPECT_EQ(rig->CameraBrain->updateMode, engine::CameraUpdateMode::Smart);
    auto* changer = engine::GameObject::Create("Changer")->AddComponent<Lume::CameraUpdateChanger>();
    // The mode was set to Smart just before, so finding PhysicsStep shows that the changer, used
    // with its default settings, reached the same camera controller.
    changer->ChangeCameraUpdateMode();
    EXPECT_EQ(rig->CameraBrain->updateMode, engine::CameraUpdateMode::PhysicsStep);

    engine::CameraBlend blend;
    blend.style = engine::CameraBlendStyle::Linear;
    blend.duration = 0.25f;
    rig->BlendModeChange(blend);
    EXPECT_EQ(rig->CameraBrain->defaultBlend.style, engine::CameraBlendStyle::Linear);
    EXPECT_EQ(rig->CameraBrain->defaultBlend.duration, 0.25f);

    engine::PostProcessProfile profile;
    rig->ChangeGlobalProfile(&profile);
    EXPECT_EQ(rig->GlobalVolume->profile.Get(), &profile);
    // The profile is a local variable and dies with this test body, while the scene lives until
    // the fixture is destroyed. Clearing it keeps the volume from holding a dangling pointer.
    rig->ChangeGlobalProfile(nullptr);
}

TEST_F(CameraRigTest, ShakeMovesTheShownView) {
    // Lets the view settle first, so the movement measured afterwards comes from the shake.
    world.Frames(5);
    const Vector3 still = rig->CameraBrain->transform()->Position();
    rig->Shake();
    world.Frames(3);
    EXPECT_GT(engine::Distance(rig->CameraBrain->transform()->Position(), still), 1e-4);
}

TEST(CameraRigWithoutPivot, WarnsOnceAndLeavesTheViewAlone) {
    test::TempContent content;
    test::TestWorld world(test::PreparedPlayerContent(content));
    std::string scene = test::RigScene();
    const std::string pivotLine = "        FollowTarget: {ref: player/Pivot}\n";
    // Has to match the scene text exactly, including the indentation. If the line is not found,
    // erase throws std::out_of_range.
    scene.erase(scene.find(pivotLine), pivotLine.size());
    world.LoadSceneText(scene, "Rig");
    Input::Get().SetAxis("Mouse X", 3);
    world.Frames(5);
    Lume::CameraManager::Instance()->CameraResetBack();
    // Five frames and a direct call to CameraResetBack have all met the missing pivot by now, yet
    // just one warning is logged.
    EXPECT_EQ(world.Log().Count("Lume.CameraManager on CameraRig: FollowTarget is not set"), 1u);
    EXPECT_NE(engine::GameObject::Find("Player/Pivot"), nullptr) << "still under the player";
}

TEST(CameraTargetSetPlayer, BindsOnTheFirstFrameTheGameManagerExists) {
    test::TempContent content;
    test::TestWorld world(test::PreparedPlayerContent(content));
    std::string scene = test::RigScene();
    const size_t gm = scene.find("  - name: GameManager");
    // Cuts from the GameManager entry up to the CameraRig entry, so it relies on that order in the
    // scene text. Anything listed between the two would go as well.
    scene.erase(gm, scene.find("  - name: CameraRig") - gm);
    scene += R"(  - name: Close
    components:
      - {type: VirtualCamera, priority: 5}
      - {type: Lume.CameraTargetSetPlayer, SetLookAt: false}
)";
    world.LoadSceneText(scene, "Rig");
    // With no GameManager in the scene the camera must stay unbound, and the component must keep
    // trying for the later binding to work.
    world.Frames(3);
    auto* close = engine::GameObject::Find("Close")->GetComponent<engine::VirtualCamera>();
    EXPECT_FALSE(close->follow);
    auto* player = engine::GameObject::Find("Player");
    auto* gm2 = engine::GameObject::Create("GameManager")->AddComponent<Lume::GameManager>();
    // Set before the next frame runs, so the player can be found as soon as the component looks
    // for it.
    gm2->Player = player->GetComponent<engine::AnimationController>();
    world.Frames(1);
    // The follow target is the transform of the character model, not the player's root object.
    Transform* model = player->GetComponent<Lume::CharacterController>()->m_Character->transform();
    EXPECT_EQ(close->follow.Get(), model);
    EXPECT_FALSE(close->lookAt) << "SetLookAt is off";
}

}  // namespace
