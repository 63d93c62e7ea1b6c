/*
 * Carries out calls from scene event lists on the HUD, the game manager, the player, the player's
 * clothes and the car. Operations that need one of these ask a private helper for it; when the
 * target is missing, the helper logs an error naming the operation and returns null, and the
 * operation skips it. The helpers build on each other: Player and Car start from Game, and Clothes
 * starts from Player. Targets are looked up again on each call, so no pointer to another scene's
 * object is kept here. The task text and the cut-scene overlay are this component's own
 * references.
 */
#include "game/core/InstanceManager.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/Narration.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/camera/CameraController.h"
#include "engine/camera/VirtualCamera.h"  // CameraController.h needs it complete
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/vehicle/Vehicle.h"
#include "game/core/GameManager.h"
#include "game/core/TimelineController.h"
#include "game/core/UIManager.h"
#include "game/frontend/CustomizationClothes.h"

namespace Lume {

namespace {
// The duration is fixed, so longer texts type faster: 20 characters run at about 20 a second, 60
// characters at about 60.
constexpr float kTaskTypingSeconds = 1;
}

// Without TaskText the call ends before the log line and the narration, so no part of the task is
// announced.
void InstanceManager::ChangeTask(std::string str) {
    if (!TaskText) {
        engine::Log::Errorf("{}: ChangeTask needs TaskText", gameObject()->Path());
        return;
    }
    engine::Log::Infof("Task: {}", str);  // the mission flow of headless runs shows every task
    // Cleared before the object is shown, so the previous task does not reappear before typing
    // starts.
    TaskText->text.clear();
    TaskText->gameObject()->SetActive(true);
    TaskText->richText = true;
    // The narrator must get the string before TypeText does, because that call moves it and `str`
    // no longer holds the task afterwards.
    engine::Narration::Say(engine::NarrationVoices::kNarrator, str);
    engine::Tween::TypeText(*TaskText, std::move(str), kTaskTypingSeconds);
    engine::Tween::Restart(*TaskText->gameObject(), "Task");
}

void InstanceManager::ChangeHint(std::string str) {
    if (UIManager* hud = Hud("ChangeHint")) hud->ChangeHint(std::move(str));
}

void InstanceManager::SkipLevel() {
    if (UIManager* hud = Hud("SkipLevel")) {
        hud->PressButton();
        hud->SkipLevel();
    }
}

void InstanceManager::Pause() {
    if (UIManager* hud = Hud("Pause")) {
        hud->PressButton();
        if (hud->PausePanel) hud->PausePanel->SetActive(true);
    }
    // This sits outside the HUD check, so the overlay is hidden even when there is no UIManager or
    // it has no PausePanel.
    if (TimelineCanvas) TimelineCanvas->SetActive(false);
}

void InstanceManager::LoadScene(std::string str) {
    if (UIManager* hud = Hud("LoadScene")) hud->LoadScene(std::move(str));
}

void InstanceManager::SwitchPlayer(bool State) {
    if (engine::GameObject* player = Player("SwitchPlayer")) player->SetActive(State);
}

void InstanceManager::InputRigState(bool state) {
    if (UIManager* hud = Hud("InputRigState")) hud->InputRigState(state);
}

// Needs the GameManager, its Player and the clothes component on that same object; the first one
// missing is the one logged.
void InstanceManager::WearBeachClothes() {
    if (CustomizationClothes* clothes = Clothes("WearBeachClothes")) clothes->WearBeachDress();
}

void InstanceManager::WearNormalClothes() {
    if (CustomizationClothes* clothes = Clothes("WearNormalClothes")) clothes->WearNormalClothes();
}

void InstanceManager::SetPlayerPosition(engine::Transform* t) {
    if (GameManager* gm = Game("SetPlayerPosition")) gm->SetPlayerPosition(t);
}

void InstanceManager::SetCarPosition(engine::Transform* t) {
    if (GameManager* gm = Game("SetCarPosition")) gm->SetCarPosition(t);
}

void InstanceManager::ChangeToDriveMode(bool /*state*/) {
    GameManager* gm = Game("ChangeToDriveMode");
    // A missing GameManager has already been logged by Game, so only a missing timeline adds an
    // error below.
    if (gm && gm->CarEnterTimeline)
        gm->CarEnterTimeline->Play();
    else if (gm)
        engine::Log::Errorf("{}: GameManager has no CarEnterTimeline to play", gameObject()->Path());
}

// The main camera is the one carrying the camera controller.
void InstanceManager::ChangeCameraState(bool state) {
    // The camera object is searched for on each call and switched as a whole, together with
    // whatever else sits on it.
    if (auto* brain = engine::FindObjectOfType<engine::CameraController>(true))
        brain->gameObject()->SetActive(state);
    else
        engine::Log::Errorf("{}: ChangeCameraState finds no main camera", gameObject()->Path());
}

void InstanceManager::onFocusCamera(bool focus) {
    if (UIManager* hud = Hud("onFocusCamera")) hud->onFocusCamera(focus);
}

void InstanceManager::MakeCarChild(engine::Transform* t) {
    engine::Vehicle* car = Car("MakeCarChild");
    if (!car || !t) return;
    // Detaching comes first because the next two calls set local values, which equal world values
    // only while there is no parent.
    t->SetParent(nullptr);
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::Identity());
    // `true` keeps the world pose, so the object stays at the world origin and does not jump to
    // the car. With an unrotated, unscaled car at (10, 0, 5), its local position becomes (-10, 0,
    // -5).
    t->SetParent(car->transform(), true);
}

void InstanceManager::StopCar(bool state) {
    engine::Vehicle* car = Car("StopCar");
    if (!car) return;
    // The body is optional: a car without one still has its engine toggled.
    if (auto* body = car->GetComponent<engine::RigidBody>()) body->isKinematic = state;
    // The engine is flipped, not set from `state`, so the outcome depends on whether it was
    // running before the call.
    car->ToggleEngine();
}

void InstanceManager::ActionButtonState(bool state) {
    UIManager* hud = Hud("ActionButtonState");
    // A HUD without an ActionButton is passed over silently; only a missing HUD is logged, by Hud.
    if (hud && hud->ActionButton) hud->ActionButton->gameObject()->SetActive(state);
}

UIManager* InstanceManager::Hud(const char* operation) const {
    UIManager* hud = UIManager::Instance();
    if (!hud)
        engine::Log::Errorf("{}: {} needs a UIManager in the loaded scenes", gameObject()->Path(), operation);
    return hud;
}

GameManager* InstanceManager::Game(const char* operation) const {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        engine::Log::Errorf("{}: {} needs a GameManager in the loaded scenes", gameObject()->Path(),
                            operation);
    return gm;
}

// Adds its own error only when the GameManager exists but has no Player, so one failed lookup
// gives one message.
engine::GameObject* InstanceManager::Player(const char* operation) const {
    GameManager* gm = Game(operation);
    if (gm && !gm->Player)
        engine::Log::Errorf("{}: {} needs GameManager.Player", gameObject()->Path(), operation);
    return gm && gm->Player ? gm->Player->gameObject() : nullptr;
}

// A null player has been logged further down the chain, so the error here is kept for a player
// that lacks the component.
CustomizationClothes* InstanceManager::Clothes(const char* operation) const {
    engine::GameObject* player = Player(operation);
    auto* clothes = player ? player->GetComponent<CustomizationClothes>() : nullptr;
    if (player && !clothes)
        engine::Log::Errorf("{}: {} needs CustomizationClothes on the player", gameObject()->Path(),
                            operation);
    return clothes;
}

engine::Vehicle* InstanceManager::Car(const char* operation) const {
    GameManager* gm = Game(operation);
    if (gm && !gm->Car) engine::Log::Errorf("{}: {} needs GameManager.Car", gameObject()->Path(), operation);
    // Callers test just this pointer, which is null both without a GameManager and with an empty
    // Car reference.
    return gm ? gm->Car.Get() : nullptr;
}

// The strings are the names by which content refers to the component, its fields and its
// operations, so renaming one also means changing the content that uses it.
void InstanceManager::Register(engine::Registry& r) {
    r.Component<InstanceManager>("Lume.InstanceManager")
        .Field("TimelineCanvas", &InstanceManager::TimelineCanvas)
        .Field("TaskText", &InstanceManager::TaskText)
        .Field("Controls", &InstanceManager::Controls)
        .Op("ChangeTask", &InstanceManager::ChangeTask)
        .Op("ChangeHint", &InstanceManager::ChangeHint)
        .Op("SkipLevel", &InstanceManager::SkipLevel)
        .Op("Pause", &InstanceManager::Pause)
        .Op("LoadScene", &InstanceManager::LoadScene)
        .Op("SwitchPlayer", &InstanceManager::SwitchPlayer)
        .Op("InputRigState", &InstanceManager::InputRigState)
        .Op("ShowAds", &InstanceManager::ShowAds)
        .Op("ShowRewarded", &InstanceManager::ShowRewarded)
        .Op("WearBeachClothes", &InstanceManager::WearBeachClothes)
        .Op("WearNormalClothes", &InstanceManager::WearNormalClothes)
        .Op("SetPlayerPosition", &InstanceManager::SetPlayerPosition)
        .Op("SetCarPosition", &InstanceManager::SetCarPosition)
        .Op("ChangeToDriveMode", &InstanceManager::ChangeToDriveMode)
        .Op("ChangeCameraState", &InstanceManager::ChangeCameraState)
        .Op("onFocusCamera", &InstanceManager::onFocusCamera)
        .Op("MakeCarChild", &InstanceManager::MakeCarChild)
        .Op("StopCar", &InstanceManager::StopCar)
        .Op("ActionButtonState", &InstanceManager::ActionButtonState);
}

}  // namespace Lume
