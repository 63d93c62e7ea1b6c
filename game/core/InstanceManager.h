// The environment scene's front: it shows the level's task text, holds the cut-scene overlay and the
// panel that keeps a few HUD buttons visible during camera focus, and gives the environment's event
// lists one component through which they reach the gameplay scene's services.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Vehicle;
class GameObject;
class Registry;
class TextField;
class Transform;
}  // namespace engine

class CustomizationClothes;

namespace Lume {

class GameManager;
class UIManager;

class InstanceManager : public engine::Behaviour, public SceneSingletonNoSearch<InstanceManager> {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::GameObject> TimelineCanvas;
    engine::Ref<engine::TextField> TaskText;
    engine::Ref<engine::GameObject> Controls;

    void Awake() override { RegisterInstance(this); }

    /// Types the task text over a second and plays its "Task" tween.
    void ChangeTask(std::string str);

    // Forwards to the gameplay services.
    void ChangeHint(std::string str);
    void SkipLevel();
    void Pause();
    void LoadScene(std::string str);
    void SwitchPlayer(bool State);
    void InputRigState(bool state);
    void ShowAds() {}
    void ShowRewarded() {}
    void WearBeachClothes();
    void WearNormalClothes();
    void SetPlayerPosition(engine::Transform* t);
    void SetCarPosition(engine::Transform* t);
    /// Plays the getting-into-the-car cut-scene; the argument is not used.
    void ChangeToDriveMode(bool state);
    void ChangeCameraState(bool state);
    void onFocusCamera(bool focus);
    /// Puts `t` at the world origin, then makes it a child of the car keeping that pose.
    void MakeCarChild(engine::Transform* t);
    /// Car body kinematic (true) or dynamic, then the car's engine toggled.
    void StopCar(bool state);
    void ActionButtonState(bool state);

  private:
    // The service, or nullptr after an error naming the operation that needed it.
    UIManager* Hud(const char* operation) const;
    GameManager* Game(const char* operation) const;
    engine::GameObject* Player(const char* operation) const;
    CustomizationClothes* Clothes(const char* operation) const;
    engine::Vehicle* Car(const char* operation) const;
};

}  // namespace Lume
