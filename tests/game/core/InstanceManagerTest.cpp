/*
 * Drives an InstanceManager through its public calls and checks what reaches the HUD, the player,
 * the car, the camera, the preferences, the sound record and the log. The fixture loads the scene
 * text into its own world, runs one frame, then takes the InstanceManager and UIManager
 * singletons, so a test body starts with both in place. Most checks read the target object right
 * after the call, while the typed task text needs frames to pass. The last test loads a world
 * holding little but the InstanceManager and checks that the calls log what they lack.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/vehicle/Car.h"
#include "game/core/InstanceManager.h"
#include "game/core/UIManager.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;
using Lume::InstanceManager;

// The environment's front beside a gameplay scene in miniature; the player can change clothes, the
// rig's main camera carries the camera controller.
std::string Scene() {
    // The extra component is spliced in after the input manager's line, so it lands in the
    // Player's component list. The searched line must match CoreObjects to the character, indent
    // included: if it is not found, find gives npos and replace throws std::out_of_range.
    std::string core = test::CoreObjects();
    const std::string input = "      - type: Lume.ControllerInputManager\n";
    core.replace(core.find(input), input.size(), input + "      - type: CustomizationClothes\n");
    // The pieces form one YAML list, so order and indent matter: core objects, then the HUD, then
    // the raw text continuing at two spaces. HintTxt and InputRig carry eight spaces to become
    // UIManager fields, and Hint carries six to become a child of the HUD.
    return "scene: Front\nobjects:\n" + core +
           test::HudObject(
               "        HintTxt: {ref: hud/Hint, component: TextField}\n        InputRig: {ref: rig, "
               "component: Test.Probe}\n",
               "      - {name: Hint, components: [{type: TextField}]}\n") +
           R"(  - {name: Rig, id: rig, components: [{type: Test.Probe}]}
  - {name: MainCamera, components: [{type: CameraController}]}
  - name: Front
    components:
      - type: Lume.InstanceManager
        TimelineCanvas: {ref: overlay}
        TaskText: {ref: task, component: TextField}
        Controls: {ref: keep}
  - {name: Cutscene, id: overlay}
  - {name: Keep, id: keep}
  - name: Task
    id: task
    active: false
    components:
      - {type: TextField, richText: false}
      - {type: Tween, id: Task, kind: PunchScale, to: [0.2, 0.2, 0], duration: 0.5, autoPlay: false}
  - {name: Seat, id: seat, position: [5, 1, 5], rotation: [0, 90, 0]}
)";
}

// Holds one world per test. The probe type is registered before the load because the scene text
// names Test.Probe. The two raw pointers belong to the loaded scene and hold only while it lives.
struct InstanceManagerTest : ::testing::Test {
    InstanceManagerTest() {
        test::Probe::EnsureRegistered();
        world.LoadSceneText(Scene(), "Front");
        world.Frames(1);
        front = InstanceManager::Instance();
        hud = Lume::UIManager::Instance();
    }
    engine::TextField& Task() const { return *front->TaskText; }
    static bool Shown(GameObject* o) { return o->ActiveSelf(); }

    test::TestWorld world;
    InstanceManager* front = nullptr;
    Lume::UIManager* hud = nullptr;
};

// The visible text has 18 characters, the tags not counted. After 30 frames about 9 should show,
// and the tolerance of 1.5 admits 8 to 10. The loop runs 70 frames, some way past the full second,
// so the last check sees the finished text with its tags.
TEST_F(InstanceManagerTest, ChangeTaskTypesTheTextOverASecondWithTagsWholeAndPlaysItsTween) {
    front->ChangeTask("Put the <b>teddy</b> away");
    // The scene starts the task object inactive and its field with richText off, so both values
    // prove that ChangeTask switched them on.
    EXPECT_TRUE(Task().gameObject()->ActiveSelf());
    EXPECT_TRUE(Task().richText);
    EXPECT_EQ(Task().text, "");
    EXPECT_TRUE(Task().GetComponent<engine::Tween>()->IsPlaying());
    EXPECT_TRUE(world.Log().Contains("Task: Put the <b>teddy</b> away"));
    const std::string full = "Put the teddy away";
    for (int frame = 0; frame < 70; ++frame) {
        world.Frames(1);
        const std::string& typed = Task().text;
        // These are the incomplete beginnings of the two tags in this text. Ending on one would
        // show a stray bracket to the player for a frame.
        for (const char* partial : {"<", "<b", "</", "</b"})
            EXPECT_FALSE(typed.ends_with(partial)) << "a tag is typed whole: " << typed;
        // rfind from position 0 is a starts-with test. The empty text of the first moments passes
        // too, since an empty string is found at 0.
        EXPECT_EQ(full.rfind(Task().VisibleText(), 0), 0u) << "typed from the start: " << typed;
        if (frame == 29) {
            EXPECT_NEAR(static_cast<double>(Task().VisibleText().size()), full.size() / 2.0, 1.5);
        }
    }
    EXPECT_EQ(Task().text, "Put the <b>teddy</b> away");
}

TEST_F(InstanceManagerTest, ASecondTaskRestartsTheTypingWithItsText) {
    front->ChangeTask("First task text here");
    world.World().RunSeconds(0.5);
    // The second call comes halfway through the first text's second. The field must be empty at
    // once, and 1.1 seconds is then just enough for the new text to be typed in full.
    front->ChangeTask("Second");
    EXPECT_EQ(Task().text, "");
    world.World().RunSeconds(1.1);
    EXPECT_EQ(Task().text, "Second");
}

TEST_F(InstanceManagerTest, ForwardsReachTheHudAndTheGameManager) {
    front->ChangeHint("Look in the kitchen");
    EXPECT_EQ(hud->HintTxt->text, "Look in the kitchen");

    front->ActionButtonState(true);
    EXPECT_TRUE(Shown(hud->ActionButton->gameObject()));
    front->ActionButtonState(false);
    EXPECT_FALSE(Shown(hud->ActionButton->gameObject()));

    front->InputRigState(false);
    EXPECT_FALSE(GameObject::Find("Rig")->GetComponent<test::Probe>()->Enabled());

    // The Controls field refers to Keep, which the scene creates without children, so the three
    // found here were put there by focusing.
    front->onFocusCamera(true);
    EXPECT_TRUE(hud->isFocus);
    EXPECT_EQ(GameObject::Find("Keep")->transform()->Children().size(), 3u);
    front->onFocusCamera(false);

    // Seat stands at x 5 and CoreObjects gives the player no position, so the 5 can only come from
    // this call.
    front->SetPlayerPosition(GameObject::Find("Seat")->transform());
    EXPECT_NEAR(GameObject::Find("Player")->transform()->Position().x, 5, 1e-4);

    front->LoadScene("MainMenu");
    EXPECT_TRUE(Shown(hud->Loading.Get()));
}

TEST_F(InstanceManagerTest, PauseClicksShowsThePausePanelAndHidesTheOverlayUntilTheHudResumes) {
    // The record is reached through a static accessor and held by reference, so its size stays
    // live. Comparing with the count taken beforehand keeps the check independent of sounds
    // already recorded.
    auto& sounds = engine::RunRecord::Get().sounds;
    const size_t before = sounds.size();
    // The pointer is taken while the overlay is active, because GameObject::Find does not return
    // hidden objects.
    GameObject* overlay = front->TimelineCanvas.Get();
    front->Pause();
    EXPECT_EQ(sounds.size(), before + 1);
    EXPECT_TRUE(Shown(hud->PausePanel.Get()));
    EXPECT_FALSE(Shown(overlay));
    hud->Resume();
    EXPECT_TRUE(Shown(overlay));
}

TEST_F(InstanceManagerTest, SkipLevelClicksAndAsksTheHudToSkip) {
    auto& sounds = engine::RunRecord::Get().sounds;
    const size_t before = sounds.size();
    front->SkipLevel();
    EXPECT_EQ(sounds.size(), before + 1);
    // The scene has no ActivityManager, so the HUD's complaint about that is the evidence that the
    // request arrived.
    EXPECT_TRUE(world.Log().Contains("no ActivityManager to skip the level"));
}

// Find returns null for an inactive object, so the first check means switched off, and finding the
// player again shows it was not destroyed. The outfit is read back from the BeachClothes
// preference, 1 for beach and 0 for normal; the wardrobe component comes from the splice in
// Scene().
TEST_F(InstanceManagerTest, ThePlayersObjectAndClothesFollowTheEventLists) {
    front->SwitchPlayer(false);
    EXPECT_FALSE(GameObject::Find("Player"));
    front->SwitchPlayer(true);
    EXPECT_TRUE(GameObject::Find("Player"));
    front->WearBeachClothes();
    EXPECT_EQ(engine::Prefs::GetInt("BeachClothes"), 1);
    front->WearNormalClothes();
    EXPECT_EQ(engine::Prefs::GetInt("BeachClothes"), 0);
}

TEST_F(InstanceManagerTest, TheMainCameraIsShownAndHidden) {
    front->ChangeCameraState(false);
    EXPECT_FALSE(GameObject::Find("MainCamera"));
    front->ChangeCameraState(true);
    EXPECT_TRUE(GameObject::Find("MainCamera"));
}

// The order of steps shows in the numbers. The object goes to the world origin first and is then
// parented with its world position kept, so under a car at x 10 its local x is 0 - 10 = -10.
// Parenting first and then clearing the local position would leave it at world x 10 instead.
TEST_F(InstanceManagerTest, MakeCarChildPutsTheObjectAtTheWorldOriginThenUnderTheCar) {
    GameObject* car = GameObject::Find("Car");
    car->transform()->SetPosition({10, 0, 4});
    engine::Transform* seat = GameObject::Find("Seat")->transform();
    front->MakeCarChild(seat);
    EXPECT_EQ(seat->Parent(), car->transform());
    EXPECT_NEAR(seat->Position().x, 0, 1e-4);
    EXPECT_NEAR(seat->Position().y, 0, 1e-4);
    EXPECT_NEAR(seat->Position().z, 0, 1e-4);
    EXPECT_NEAR(seat->LocalPosition().x, -10, 1e-4);
}

// The body follows the argument, but the engine is flipped on each call. The test therefore
// compares with the value read beforehand and expects the second call to bring it back.
TEST_F(InstanceManagerTest, StopCarSetsTheBodyAndTogglesTheEngine) {
    auto* car = GameObject::Find("Car")->GetComponent<engine::Car>();
    auto* body = car->GetComponent<engine::RigidBody>();
    const bool engineOn = car->engineOn;
    front->StopCar(true);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NE(car->engineOn, engineOn);
    front->StopCar(false);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(car->engineOn, engineOn);
}

TEST_F(InstanceManagerTest, DriveModeWithoutTheCarEnteringCutsceneSaysSo) {
    front->ChangeToDriveMode(true);
    EXPECT_TRUE(world.Log().Contains("GameManager has no CarEnterTimeline to play"));
}

// Built without the fixture, since the fixture's scene supplies the very services that must be
// absent here. Each call has to return normally and leave its own message, naming the call and the
// missing piece.
TEST(InstanceManagerAlone, EveryForwardWithoutTheGameplayServicesSaysWhatIsMissing) {
    test::TestWorld world;
    world.LoadSceneText(
        "scene: Alone\nobjects:\n  - {name: Front, components: [{type: Lume.InstanceManager}]}\n  - {name: "
        "Spot}\n",
        "Alone");
    InstanceManager* front = InstanceManager::Instance();
    engine::Transform* spot = GameObject::Find("Spot")->transform();
    front->ChangeTask("Nothing to show it on");
    front->ChangeHint("x");
    front->SkipLevel();
    front->Pause();
    front->LoadScene("MainMenu");
    front->SwitchPlayer(true);
    front->InputRigState(true);
    front->WearBeachClothes();
    front->SetPlayerPosition(spot);
    front->MakeCarChild(spot);
    front->StopCar(true);
    front->ActionButtonState(true);
    front->onFocusCamera(true);
    front->ChangeCameraState(true);
    for (const char* needs :
         {"ChangeTask needs TaskText", "ChangeHint needs a UIManager", "SkipLevel needs a UIManager",
          "Pause needs a UIManager", "LoadScene needs a UIManager", "SwitchPlayer needs a GameManager",
          "InputRigState needs a UIManager", "WearBeachClothes needs a GameManager",
          "SetPlayerPosition needs a GameManager", "MakeCarChild needs a GameManager",
          "StopCar needs a GameManager", "ActionButtonState needs a UIManager",
          "onFocusCamera needs a UIManager", "ChangeCameraState finds no main camera"})
        EXPECT_TRUE(world.Log().Contains(needs)) << needs;
    // Spot stays without a parent, so MakeCarChild gave up before touching the object.
    EXPECT_EQ(spot->Parent(), nullptr);
}

}  // namespace
