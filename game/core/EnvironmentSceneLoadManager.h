// Adds the level's environment scene (house, town, beach) to the gameplay scene behind a loading panel
// with a progress bar; only when it is in place does the level's activity start and the indoor or
// outdoor main camera switch on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SceneLoading.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class GameObject;
class Registry;
class Slider;
class TextField;
}  // namespace engine

namespace Lume {

/// Which main camera an environment uses.
enum class CameraMode { OutDoor = 0, Indoor = 1 };

class EnvironmentSceneLoadManager : public engine::Behaviour,
                                    public SceneSingleton<EnvironmentSceneLoadManager> {
  public:
    static void Register(engine::Registry& registry);

    std::vector<std::string> sceneName;
    CameraMode m_CameraMode = CameraMode::OutDoor;
    SceneLoadHandle operation;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::Slider> LoadingSlider;
    engine::Ref<engine::TextField> LoadingText;

    void Awake() override { RegisterInstance(this); }
    void Start() override { Init(); }

    /// Loads the environment at "EnironmentIndex".
    void Init();
    /// Adds the scene `str` the same way.
    void LoadScene(std::string str);
    void InitActivtityManager();

  private:
    engine::Routine Load(std::string scene);
    void ShowProgress(float progress);
    /// The HUD adopts the environment's cut-scene overlay; the environment's main camera is shown.
    void AdoptEnvironment();
};

}  // namespace Lume
