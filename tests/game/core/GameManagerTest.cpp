/*
 * Exercises the manager at the centre of a gameplay scene: its start-up list, its per-frame tick
 * list, the switch between walking and driving, and the small entry points other code calls. The
 * fixture loads a miniature scene without running a frame, so a test begins when the components
 * have been created but not yet started. Tests that depend on the start-up work therefore run one
 * frame first. The singleton accessors and the preferences are shared state, which is why the
 * reload test looks its objects up again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/Car.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/player/CameraManager.h"
#include "game/player/CharacterController.h"
#include "game/player/ControllerInputManager.h"
#include "tests/TestSupport.h"

namespace {

using Lume::CameraManager;
using Lume::GameManager;
using Lume::UIManager;

// A gameplay scene in miniature: the services, a player with its parts, a car and a music object.
const char* kScene = R"(
scene: Core
objects:
  - name: GameManager
    id: gm
    components:
      - type: Lume.GameManager
        Player: {ref: player, component: AnimationController}
        PlayerMesh: {ref: player/Model}
        Car: {ref: car, component: Car}
  - name: HUD
    components:
      - type: Lume.UIManager
  - name: Rig
    components:
      - type: Lume.CameraManager
  - name: Music
    tag: BGM
    components:
      - type: AudioSource
  - name: Player
    id: player
    position: [1, 0, 2]
    components:
      - type: RigidBody
      - type: CapsuleCollider
      - type: AnimationController
      - type: Lume.CharacterController
      - type: Lume.ControllerInputManager
    children:
      - name: Model
  - name: Car
    id: car
    position: [5, 0, 0]
    rotation: [0, 90, 0]
    components:
      - {type: Car, hidesDriver: true}
  - name: Spot
    id: spot
    position: [-3, 0, 7]
    rotation: [0, 45, 0]
)";

// The three pointers are looked up on every `Load` and belong to the loaded scene; they are not
// valid once that object is destroyed or the scene is replaced.
struct GameManagerTest : ::testing::Test {
    test::TestWorld world;
    GameManager* gm = nullptr;
    engine::GameObject* player = nullptr;
    engine::Car* car = nullptr;

    void SetUp() override { Load(kScene); }

    void Load(const std::string& yaml) {
        world.LoadSceneText(yaml, "Core");
        gm = GameManager::Instance();
        player = engine::GameObject::Find("Player");
        car = engine::FindObjectOfType<engine::Car>();
        ASSERT_NE(gm, nullptr);
    }

    // True only if every part of the player is back on foot: physics, collider, input and
    // controller are on, the car is neither driven nor running, and the player hangs under no
    // parent. A single part left in its driving state makes it false, so the drive test can check
    // the whole return in one call.
    bool Walking() const {
        return !player->GetComponent<engine::RigidBody>()->isKinematic &&
               player->GetComponent<engine::Collider>()->Enabled() &&
               player->GetComponent<Lume::ControllerInputManager>()->Enabled() &&
               player->GetComponent<Lume::CharacterController>()->Enabled() && !car->playerControl &&
               !car->engineOn && player->transform()->Parent() == nullptr;
    }
};

TEST_F(GameManagerTest, ServicesRegisterTheirInitBeforeGameManagerStartsAndItRunsThemOnce) {
    // Both services with InitFromGameManager set joined the start-up list in their creation step.
    EXPECT_EQ(gm->m_InitAllBehavior.Count(), 2u);
    // This reference is empty until the service's init has run, so the tests here use it as the
    // trace of that run. Clearing it by hand and finding it still empty three frames later shows
    // that there was no second init.
    EXPECT_FALSE(UIManager::Instance()->gameManager);
    world.Frames(1);
    EXPECT_EQ(UIManager::Instance()->gameManager.Get(), gm);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // The scene data names the player, the mesh and the car but no controller, so this reference
    // must have been found on the player during start-up.
    EXPECT_EQ(gm->Controller.Get(), player->GetComponent<Lume::ControllerInputManager>());
    EXPECT_TRUE(Walking());
    EXPECT_TRUE(engine::GameObject::FindWithTag("BGM")->GetComponent<engine::AudioSource>()->mute);
    // The list is kept but never runs again.
    UIManager::Instance()->gameManager = nullptr;
    world.Frames(3);
    EXPECT_EQ(gm->m_InitAllBehavior.Count(), 2u);
    EXPECT_FALSE(UIManager::Instance()->gameManager);
}

TEST(GameManagerStartup, ServiceWithoutInitFromGameManagerInitialisesItselfAtStart) {
    std::string scene = kScene;
    const std::string service = "type: Lume.UIManager";
    // The added line is indented by eight spaces so that it lines up with `type` and becomes a
    // field of the same component.
    scene.replace(scene.find(service), service.size(), service + "\n        InitFromGameManager: false");
    test::TestWorld world;
    world.LoadSceneText(scene, "Core");
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->m_InitAllBehavior.Count(), 1u);  // only the camera rig
    EXPECT_FALSE(UIManager::Instance()->gameManager);
    world.Frames(1);
    EXPECT_EQ(UIManager::Instance()->gameManager.Get(), gm);
}

TEST_F(GameManagerTest, ServiceCreatedAfterStartIsListedButNeverInitialised) {
    world.Frames(1);
    // The list has already been run by now, so the newcomer raises the count from 2 to 3 but its
    // init is not called.
    auto* late = engine::GameObject::Create("LateHUD")->AddComponent<UIManager>();
    EXPECT_EQ(gm->m_InitAllBehavior.Count(), 3u);
    world.Frames(2);
    EXPECT_FALSE(late->gameManager);
}

TEST_F(GameManagerTest, SecondGameManagerDoesNotReplaceTheFirst) {
    // Creating a second manager while the first is alive leaves the accessor on the first, and the
    // newcomer is not destroyed for being a duplicate.
    auto* second = engine::GameObject::Create("Second")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_NE(second, gm);
    EXPECT_NE(engine::GameObject::Find("Second"), nullptr);  // stays alive
}

TEST_F(GameManagerTest, DestroyedInstanceCountsAsUnsetAndTheAccessorSearchesAgain) {
    engine::Object::Destroy(gm->gameObject());
    // The frame lets the destruction take effect. From here on `gm` points to a destroyed object
    // and must not be used; the accessor has to answer null instead of handing out the old one.
    world.Frames(1);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // With the first manager gone the place is free, so this new one is returned, in contrast to a
    // second one created beside a living first.
    auto* replacement = engine::GameObject::Create("Replacement")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), replacement);
}

TEST_F(GameManagerTest, TickListFollowsEnabledSubscribersOncePerFrame) {
    world.Frames(1);
    // Taken after one frame so that the subscribers are in place; the later counts are measured
    // against it.
    const size_t ticking = gm->m_TickUpdate.Count();  // HUD, camera rig and player input
    EXPECT_EQ(ticking, 3u);
    auto* input = player->GetComponent<Lume::ControllerInputManager>();
    input->SetEnabled(false);
    EXPECT_EQ(gm->m_TickUpdate.Count(), ticking - 1);
    // Switching on, off and on again must end with one entry, not two, or the input would be
    // ticked twice a frame. The count goes from 2 back to 3.
    input->SetEnabled(true);
    input->SetEnabled(false);
    input->SetEnabled(true);
    EXPECT_EQ(gm->m_TickUpdate.Count(), ticking);
    // Deactivating the object removes the tick too; a disabled subscriber in the data is never ticked.
    player->SetActive(false);
    EXPECT_EQ(gm->m_TickUpdate.Count(), ticking - 1);
}

TEST_F(GameManagerTest, DriveModeOnAndOffLeavesThePlayerDetachedWhereItIs) {
    world.Frames(1);
    gm->ChangeToDriveMode(true);
    // Driving switches off whatever would move or collide the player by itself, so that the player
    // simply rides along as a child of the car.
    EXPECT_TRUE(player->GetComponent<engine::RigidBody>()->isKinematic);
    EXPECT_FALSE(player->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(player->GetComponent<Lume::ControllerInputManager>()->Enabled());
    EXPECT_FALSE(player->GetComponent<Lume::CharacterController>()->Enabled());
    EXPECT_FALSE(gm->PlayerMesh->ActiveSelf()) << "out of sight in the car";
    EXPECT_TRUE(car->playerControl);
    EXPECT_TRUE(car->engineOn);
    EXPECT_EQ(player->transform()->Parent(), car->transform());
    // Parenting keeps the world position: the player stays at x 1, z 2 although the car stands at
    // x 5 and is turned by 90 degrees. Keeping the local values instead would move the player
    // away.
    EXPECT_NEAR(player->transform()->Position().x, 1, 1e-4);
    EXPECT_NEAR(player->transform()->Position().z, 2, 1e-4);

    // The car drives off with the player on board; walking again leaves the player where the car took it.
    car->transform()->SetPosition({20, 0, 0});
    // The car went from x 5 to x 20, so the player riding on it went from x 1 to x 16. This is
    // read before the mode changes, to show that detaching keeps the carried place and does not
    // return the player to the old one.
    const engine::Vector3 carried = player->transform()->Position();
    gm->ChangeToDriveMode(false);
    EXPECT_TRUE(Walking());
    EXPECT_TRUE(gm->PlayerMesh->ActiveSelf());
    EXPECT_NEAR(player->transform()->Position().x, carried.x, 1e-4);
    EXPECT_NEAR(player->transform()->Position().z, carried.z, 1e-4);
    // The input was disabled and enabled again on the way, and must be back in the tick list
    // exactly once.
    EXPECT_EQ(gm->m_TickUpdate.Count(), 3u);
    // A vehicle the driver is seen on (the shopping cart) leaves the body shown.
    car->hidesDriver = false;
    // The flag is changed between two rides, so it has to be read at each change of mode and not
    // remembered from the first.
    gm->ChangeToDriveMode(true);
    EXPECT_TRUE(gm->PlayerMesh->ActiveSelf());
    gm->ChangeToDriveMode(false);
}

TEST_F(GameManagerTest, SetPlayerAndCarPositionSnapOntoTheTransform) {
    engine::Transform* spot = engine::GameObject::Find("Spot")->transform();
    // No frame is run first, because the player and car references come from the scene data and
    // work before start-up.
    gm->SetPlayerPosition(spot);
    EXPECT_EQ(player->transform()->Position(), spot->Position());
    // Rotations are compared by the angle between them, with a small tolerance, while the position
    // must match exactly.
    EXPECT_LT(engine::Angle(player->transform()->Rotation(), spot->Rotation()), 1e-3);
    gm->SetCarPosition(spot);
    EXPECT_EQ(car->transform()->Position(), spot->Position());
}

TEST_F(GameManagerTest, SetControllsAndTimeScale) {
    // The frame is needed because `Controller` is only filled in during start-up.
    world.Frames(1);
    gm->SetControlls(false);
    EXPECT_FALSE(gm->Controller->CanControl);
    gm->SetControlls(true);
    EXPECT_TRUE(gm->Controller->CanControl);
    gm->TimeScale(0.5f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(GameManagerTest, AdvertisementAndAnalyticsEntryPointsWriteTheirTexts) {
    gm->ShowAdds();
    gm->RewardedAds();
    // No analytics instance exists: the hit fails quietly and the text is still logged.
    gm->GoogleAnalytic("Level1 Activity Start");
    gm->RateUs();
    // Between them the ad stand-ins log what was asked of them.
    std::vector<std::string> texts;
    for (const auto& line : world.Log().lines)
        if (!line.text.starts_with("AdMediation") && !line.text.starts_with("Opening"))
            texts.push_back(line.text);
    // The whole list is compared in order, so an extra, missing or swapped text fails the test.
    EXPECT_EQ(texts, (std::vector<std::string>{"ShowingAdd", "ShowingRewardedVideo", "RewardedAds",
                                               "Level1 Activity Start", "Ads Error",
                                               "Clicked On RateUS Button In Controller"}));
}

// The reload goes through the HUD's level-scene table, so this scene is in a build of its own with a
// table whose first row is itself.
TEST(GameManagerReset, ResetGameEmptiesThePreferencesAndReloadsTheFirstLevel) {
    // Declared before the world and so destroyed after it, which keeps the scene files there for
    // as long as the world may read them.
    test::TempContent content;
    content.Write("build.yaml", "scenes:\n  - Core\n");
    content.Write("scenes/Core.yaml", std::string(kScene) + R"(  - name: Levels
    components:
      - type: SceneDataHandler
        scenesData: [{Index: 0, SceneName: Core}]
)");
    test::TestWorld world(content.Dir());
    // An empty result means that the scene loaded; a failure stops the test here, before the
    // lookups below.
    ASSERT_TRUE(world.World().Service<engine::SceneManager>().LoadNow("Core").empty());
    world.Frames(1);
    engine::Prefs::SetInt("Cash", 250);
    engine::Prefs::SetInt("UnlockLevel", 3);
    engine::Prefs::SetInt("Activity", 2);
    // A handle is kept instead of a pointer because the reload destroys this player. Resolving it
    // to null later proves that the Player found by name is a new object, not the old one that
    // survived.
    const engine::ObjectHandle oldPlayer = engine::GameObject::Find("Player")->Handle();
    GameManager::Instance()->ResetGame();
    // The preferences must be empty as soon as the call returns, before the reload has been given
    // time to run. A key that is gone then reads as 0, so the 250 in Cash is lost.
    EXPECT_TRUE(engine::Prefs::Get().All().empty());
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), 0);
    // The reload is not finished inside the call; these three seconds give it time to replace the
    // scene.
    world.World().RunSeconds(3);
    EXPECT_EQ(engine::Object::Resolve(oldPlayer), nullptr);
    ASSERT_NE(engine::GameObject::Find("Player"), nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

}  // namespace
