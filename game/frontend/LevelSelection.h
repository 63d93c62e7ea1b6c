// The level-selection screen: one button per level, usable up to the highest unlocked level and locked
// beyond it; a button loads its level's scene behind a loading screen with a progress bar.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SceneLoading.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class Image;
class Registry;
}  // namespace engine

class SceneDataHandler;

class LevelSelection : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Image> loadingSlider;
    /// Child 0 of each button is its unlocked look, child 1 its locked look.
    std::vector<engine::Ref<engine::Button>> levels;
    int unlockLevelNum = 0;
    Lume::SceneLoadHandle asynLoading;
    engine::Ref<engine::AudioClip> ButtonSound;
    engine::Ref<SceneDataHandler> DataHandler;

    void Start() override;

    void PlayLevel(int levelnumber);
    /// Back to the main menu.
    void BackButton();
    void LoadScene(std::string str);
    void PressButton();
    void ShowAds() {}
    void ShowRewarded() {}

  private:
    static void Unlock(engine::Button& button);
    void Load(std::string scene);
    engine::Routine LoadRoutine(std::string scene);

    engine::RoutineId loading_ = 0;
};
