/*
 * Starts the gameplay scene and switches it between walking and driving. Start applies the saved
 * settings and calls InitAllBehavior, which runs the callbacks the services have added and then
 * puts the scene into walking mode; from then on Update and FixedUpdate invoke their own lists.
 * ChangeToDriveMode is the central switch and keeps player, vehicle, camera and HUD in the same
 * mode. The remaining methods are small entry points that tolerate a missing player, car, camera
 * or HUD.
 */
#include "game/core/GameManager.h"

#include <exception>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Prefs.h"
#include "engine/vehicle/Vehicle.h"
#include "game/core/TimelineController.h"
#include "game/core/UIManager.h"
#include "game/frontend/SettingsPanel.h"
#include "game/player/CameraManager.h"
#include "game/player/CharacterController.h"
#include "game/player/ControllerInputManager.h"
#include "game/player/LumeMethods.h"
#include "game/services/AddsCalling.h"
#include "game/services/GoogleAnalytics.h"

namespace Lume {

void GameManager::Awake() {
    RegisterInstance(this);
}

void GameManager::Start() {
    // Saved settings are applied before any start-up callback runs, so the callbacks already find
    // them in force.
    SettingsPanel::ApplySaved();
    InitAllBehavior();
}

void GameManager::Update() {
    if (!m_TickUpdate.Empty()) m_TickUpdate.Invoke();
}

void GameManager::FixedUpdate() {
    if (!m_FixedTickUpdate.Empty()) m_FixedTickUpdate.Invoke();
}

void GameManager::InitAllBehavior() {
    engine::Time::SetTargetFrameRate(60);
    // Controller is resolved before the start-up list, so callbacks can already use it, for
    // example through SetControlls.
    if (Player) Controller = Player->GetComponent<ControllerInputManager>();
    if (!m_InitAllBehavior.Empty()) m_InitAllBehavior.Invoke();
    // Comes after the list, so the scene begins on foot whatever the callbacks have set up.
    ChangeToDriveMode(false);
    if (engine::GameObject* bgm = engine::GameObject::FindWithTag("BGM"))
        if (auto* source = bgm->GetComponent<engine::AudioSource>()) source->mute = true;
}

// A gameplay scene always sets Player and Car; a scene without them logs which is missing and the steps
// that need it are skipped.
void GameManager::ChangeToDriveMode(bool isDrive) {
    engine::GameObject* player = Player ? Player->gameObject() : nullptr;
    if (!player) engine::Log::Error("GameManager: Player is not set");
    if (!Car) engine::Log::Error("GameManager: Car is not set");
    if (player) {
        // While driving, the player's body is kinematic and its collider off, so physics neither
        // moves it nor lets it collide with the vehicle it is attached to. Leaving drive mode
        // reverses each of these settings.
        if (auto* body = player->GetComponent<engine::RigidBody>()) body->isKinematic = isDrive;
        if (auto* collider = player->GetComponent<engine::Collider>()) collider->SetEnabled(!isDrive);
        if (auto* input = player->GetComponent<ControllerInputManager>()) input->SetEnabled(!isDrive);
        if (auto* motor = player->GetComponent<CharacterController>()) motor->SetEnabled(!isDrive);
    }
    // In a closed cabin the driver is out of sight instead of standing through its roof.
    if (PlayerMesh && Car && Car->hidesDriver) PlayerMesh->SetActive(!isDrive);
    if (Car) {
        // Control and engine change together, so the vehicle does not keep running once the player
        // is on foot.
        Car->SetPlayerControl(isDrive);
        if (isDrive)
            Car->StartEngine();
        else
            Car->StopEngine();
    }
    if (CameraManager* camera = CameraManager::Instance()) camera->ChangeToDriveMode(isDrive);
    if (UIManager* ui = UIManager::Instance()) ui->ChangeToDriveMode(isDrive);
    // The player becomes a child of the car and travels with it. On foot, or when no car is set,
    // the parent is cleared.
    if (player) player->transform()->SetParent(isDrive && Car ? Car->transform() : nullptr, true);
    // The camera is reset last, once the mode and the player's parent have their final values.
    if (CameraManager* camera = CameraManager::Instance()) camera->CameraResetBack();
}

void GameManager::ResetGame() {
    // This wipes every stored preference, including the environment index that
    // EnvironmentSceneLoadManager reads. It must come before Restart, so that the restarted game
    // does not pick up old values.
    engine::Prefs::DeleteAll();
    if (UIManager* ui = UIManager::Instance()) ui->Restart();
}

void GameManager::SetControlls(bool value) {
    // InitAllBehavior fills Controller; while it is empty this call has no effect.
    if (Controller) Controller->CanControl = value;
}

void GameManager::SetPlayerPosition(engine::Transform* t) {
    // The player is moved first and the camera reset afterwards, so the camera works from the new
    // position.
    if (Player) LumeMethods::Align(Player->transform(), t);
    if (CameraManager* camera = CameraManager::Instance()) camera->CameraResetBack();
}

void GameManager::SetCarPosition(engine::Transform* t) {
    // In drive mode the player is a child of the car and therefore moves along with it.
    if (Car) LumeMethods::Align(Car->transform(), t);
    if (CameraManager* camera = CameraManager::Instance()) camera->CameraResetBack();
}

void GameManager::TimeScale(float time) {
    // A scale of 0 stops game time, so waits such as FadeCall's do not finish until it is raised
    // again. Loading an environment sets it back to 1.
    engine::Time::SetTimeScale(time);
}

void GameManager::ShowAdds() {
    engine::Log::Info("ShowingAdd");
    try {
        // An exception from the advertisement service ends here with a log entry, so the event
        // list or button that asked for the advertisement carries on.
        AddsCalling::Show_Ads();
    } catch (...) {
        engine::Log::Info("ShowAdds");
    }
}

void GameManager::RewardedAds() {
    engine::Log::Info("ShowingRewardedVideo");
    try {
        AddsCalling::Show_Rewarded_Ads();
    } catch (...) {
        engine::Log::Info("RewardedAds");
    }
}

// The rating page's own hit fails without an analytics sender; that must not stop the controller's.
void GameManager::RateUs() {
    game::CallAds(&AddsCalling::Show_Rating);
    GoogleAnalytic("Clicked On RateUS Button In Controller");
}

void GameManager::GoogleAnalytic(std::string str) {
    // A failure to send is swallowed, and the text still reaches the log below.
    try {
        GoogleAnalytics::Shared().LogScreen(str);
    } catch (...) {
    }
    engine::Log::Info(str);
}

void GameManager::Register(engine::Registry& r) {
    r.Component<GameManager>("Lume.GameManager")
        .Field("m_InitAllBehavior", &GameManager::m_InitAllBehavior, engine::kRuntime)
        .Field("m_TickUpdate", &GameManager::m_TickUpdate, engine::kRuntime)
        .Field("m_FixedTickUpdate", &GameManager::m_FixedTickUpdate, engine::kRuntime)
        .Field("PlayerLookAtTarget", &GameManager::PlayerLookAtTarget)
        .Field("Player", &GameManager::Player)
        .Field("PlayerMesh", &GameManager::PlayerMesh)
        .Field("Car", &GameManager::Car)
        .Field("CarEnterTimeline", &GameManager::CarEnterTimeline)
        .Field("Controller", &GameManager::Controller, engine::kRuntime)
        .Op("InitAllBehavior", &GameManager::InitAllBehavior)
        .Op("ChangeToDriveMode", &GameManager::ChangeToDriveMode)
        .Op("ResetGame", &GameManager::ResetGame)
        .Op("SetControlls", &GameManager::SetControlls)
        .Op("SetPlayerPosition", &GameManager::SetPlayerPosition)
        .Op("SetCarPosition", &GameManager::SetCarPosition)
        .Op("TimeScale", &GameManager::TimeScale)
        .Op("ShowAdds", &GameManager::ShowAdds)
        .Op("RewardedAds", &GameManager::RewardedAds)
        .Op("RateUs", &GameManager::RateUs)
        .Op("GoogleAnalytic", &GameManager::GoogleAnalytic);
}

}  // namespace Lume
