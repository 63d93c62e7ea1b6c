// Focus shots: the controls are off for the hold and its tenth of a second, the focus camera is raised
// and dropped again, a manual end switches the object off, and the two faults stay mended: a second
// Focus() restarts the one shot instead of ending it early, and an end during the start delay is not
// undone when the delay runs out.
#include "game/player/CameraFocus.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/UIManager.h"
#include "game/player/ControllerInputManager.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;

// The Started and Ended markers begin inactive and are switched on by the shot's own start and end
// events, so a test can tell from outside whether an event has run. The focus camera is a child of
// Shot, which lets the tests check the camera and its owner separately.
constexpr const char* kScene = R"(
scene: Test
objects:
  - name: GameManager
    components:
      - {type: Lume.GameManager, Player: {ref: player, component: AnimationController}}
  - name: HUD
    components: [{type: Lume.UIManager}]
  - name: Rig
    components:
      - {type: Lume.CameraManager, CameraBrain: {ref: main, component: CameraController}}
  - name: Main
    id: main
    components: [{type: Camera}, {type: CameraController}]
  - name: Player
    id: player
    components: [{type: AnimationController}, {type: Lume.ControllerInputManager}]
  - name: Shot
    id: shot
    components:
      - type: Lume.CameraFocus
        VirtualCameraFocus: {ref: shot/Camera, component: VirtualCamera}
        On_VirtualCameraFocus_Start: [{target: started, call: GameObject.SetActive, arg: true}]
        On_VirtualCameraFocus_End: [{target: ended, call: GameObject.SetActive, arg: true}]
    children:
      - name: Camera
        components: [{type: VirtualCamera}]
  - name: Markers
    children:
      - {name: Started, id: started, active: false}
      - {name: Ended, id: ended, active: false}
)";

// Loads the scene and keeps the shot, its camera and the player's input component at hand. The
// pointers are looked up after one frame has run, and the tests then step the world frame by
// frame, counting 60 frames as a second.
struct CameraFocusTest : ::testing::Test {
    test::TestWorld world;
    Lume::CameraFocus* focus = nullptr;
    engine::VirtualCamera* camera = nullptr;
    Lume::ControllerInputManager* input = nullptr;

    void SetUp() override {
        world.LoadSceneText(kScene);
        world.Frames(1);
        focus = GameObject::Find("Shot")->GetComponent<Lume::CameraFocus>();
        camera = focus->VirtualCameraFocus.Get();
        input = GameObject::Find("Player")->GetComponent<Lume::ControllerInputManager>();
    }
    bool Controls() const { return input->CanControl; }
    // Reaches the marker through its parent, which stays active, and reads the marker's own flag
    // rather than the state it inherits.
    static bool Marked(const char* name) {
        return GameObject::Find("Markers")->transform()->Find(name)->gameObject()->ActiveSelf();
    }
    static bool Ended() { return Marked("Ended"); }
    /// Frames until the controls come back; -1 if they do not within the limit.
    int FramesUntilControls(int limit) {
        // The count starts at 1 because a frame runs before the first check. Controls that are
        // already on therefore give 1, not 0.
        for (int frame = 1; frame <= limit; ++frame) {
            world.Frames(1);
            if (Controls()) return frame;
        }
        return -1;
    }
};

TEST_F(CameraFocusTest, DefaultsHoldTheControlsForFiveSecondsAndATenth) {
    EXPECT_FALSE(camera->gameObject()->ActiveSelf()) << "off from the start";
    focus->Focus();
    world.Frames(1);  // a wait of no seconds still waits for the next frame
    EXPECT_TRUE(camera->gameObject()->ActiveSelf());
    EXPECT_EQ(camera->priority, 11);
    EXPECT_FALSE(Controls());
    world.Frames(1);
    EXPECT_TRUE(Marked("Started"));
    // The extra 1 is the frame already run since the camera came up. A hold of 5.1 seconds is 306
    // frames, so about 305 are left to count, with four frames of tolerance. A timeout returns -1,
    // which makes the sum 0 and fails the check.
    EXPECT_NEAR((FramesUntilControls(400) + 1) / 60.0f, 5.1f, 4.0f / 60);
    EXPECT_FALSE(camera->gameObject()->ActiveSelf());
    EXPECT_EQ(camera->priority, 0);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(focus->gameObject()->ActiveSelf()) << "the automatic end leaves the object on";
}

TEST_F(CameraFocusTest, WithoutOffControlsThePlayerKeepsMoving) {
    focus->OffControls = false;
    focus->Focus();
    world.Frames(2);
    EXPECT_TRUE(camera->gameObject()->ActiveSelf());
    EXPECT_TRUE(Controls());
    EXPECT_FALSE(Lume::UIManager::Instance()->isFocus);
}

TEST_F(CameraFocusTest, AManualEndSwitchesTheObjectOffAfterTheEndDelay) {
    focus->EndManually = true;
    focus->EndEventDelay = 0.5f;
    focus->Focus();
    // Six seconds is longer than the default 5.1, so a camera that is still on shows that no
    // automatic end took place.
    world.Frames(6 * 60);
    EXPECT_TRUE(camera->gameObject()->ActiveSelf()) << "stays until FocusEnd";
    EXPECT_FALSE(Controls());
    focus->FocusEnd();
    EXPECT_FALSE(camera->gameObject()->ActiveSelf());
    // 25 frames are about 0.42 seconds, just short of the 0.5 second end delay. The next 10 bring
    // the total to 35 frames, about 0.58 seconds, which is past it. The camera, by contrast, is
    // off as soon as FocusEnd returns.
    world.Frames(25);
    EXPECT_TRUE(focus->gameObject()->ActiveSelf());
    world.Frames(10);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(Controls());
    EXPECT_FALSE(focus->gameObject()->ActiveSelf());
}

TEST_F(CameraFocusTest, ASecondFocusRestartsTheShotInsteadOfEndingItEarly) {
    focus->Focus();
    // The second call comes 180 frames into a shot of about 306. If the first timing still
    // counted, the controls would return some 126 frames later instead of about 306.
    world.Frames(3 * 60);
    focus->Focus();
    EXPECT_NEAR(FramesUntilControls(600) / 60.0f, 5.1f, 4.0f / 60) << "counted from the second call";
}

TEST_F(CameraFocusTest, AnEndDuringTheStartDelayEndsTheShotForGood) {
    focus->StartDelay = 1;
    focus->DisableAtEnd = false;
    focus->Focus();
    // Called with no frame in between, so the one second start delay is still pending and the
    // camera has not been raised.
    focus->FocusEnd();
    world.Frames(1);
    EXPECT_TRUE(Ended()) << "the end events run for a shot that has not started";
    // Three seconds go well beyond the one second delay, so a start that was still pending would
    // show by now.
    world.Frames(3 * 60);
    EXPECT_FALSE(camera->gameObject()->ActiveSelf()) << "the delayed start does not come";
    EXPECT_TRUE(Controls());
}

}  // namespace
