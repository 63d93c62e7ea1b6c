// The gameplay scene's heads-up display: the on-screen controls and their fade in and out of focus
// mode, the hint panel, the action button, the walking and driving control sets, the mission complete
// and failed panels with the reward text, the pause panel, the cut-scene overlay, the click sound, and
// the loading screen through which every level change of the gameplay scene goes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/IUpdateOptimizer.h"
#include "game/core/SceneLoading.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class Registry;
class TextField;
class Tween;
class UIGroup;
}  // namespace engine

class SceneDataHandler;

namespace Lume {

class GameManager;

class UIManager : public engine::Behaviour, public SceneSingleton<UIManager>, public IUpdateOptimizer {
  public:
    static void Register(engine::Registry& registry);

    bool InitFromGameManager = true;
    engine::Ref<engine::Button> ActionButton;
    engine::Ref<engine::UIGroup> ControlsGroup;
    engine::Ref<engine::UIGroup> HUDIndicatorGroup;
    engine::Ref<engine::GameObject> TimelineCanvas;
    engine::Ref<engine::Tween> HintPanel;
    std::vector<engine::Ref<engine::GameObject>> PlayerControls;
    std::vector<engine::Ref<engine::GameObject>> CarControls;
    engine::Ref<engine::Behaviour> InputRig;
    engine::Ref<engine::TextField> MissionRewardTxt;
    engine::Ref<engine::TextField> HintTxt;
    engine::Ref<engine::GameObject> MissionCompletePanel;
    engine::Ref<engine::GameObject> MissionFailedPanel;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> FaderPanel;
    engine::Ref<engine::AudioClip> ButtonSound;
    engine::Ref<engine::Button> SkipLevelBtn;
    engine::Ref<engine::Button> PauseButton;
    engine::Ref<engine::Button> InfoButton;
    engine::Ref<engine::GameObject> Runbutton;
    engine::Ref<engine::GameObject> Loading;
    SceneLoadHandle operation;
    engine::Ref<GameManager> gameManager;
    engine::Ref<SceneDataHandler> DataHandler;
    bool isFocus = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void AddUpdate() override;
    void RemoveUpdate() override;
    /// The HUD fader: controls and indicators move toward hidden while focused, shown otherwise.
    void TickUpdate() override;

    void Init();
    /// Focus mode: controls fade out and stop reacting, player input off.
    void Focus(bool focus);
    /// Focus, keeping the pause, info and skip buttons visible under InstanceManager.Controls.
    void onFocusCamera(bool focus);
    void MissionComplete(int Coins);
    void MissionFailed();
    /// As MissionComplete, ending with a rewarded advertisement instead of an interstitial.
    void MissionSkip(int Coins);
    /// The next level, or a random one after the last.
    void Next();
    void RandomLevel();
    /// The same level again.
    void Restart();
    void LoadScene(std::string str);
    void SkipLevel();
    /// Shows the cut-scene overlay again after a pause.
    void Resume();
    void TimelineCanvasHandle(bool State);
    void InputRigState(bool state);
    /// Walking controls off and car controls on (true), or the reverse.
    void ChangeToDriveMode(bool isDrive);
    void ChangeHint(std::string str);
    void PressButton();
    float BoolFloat(bool Value, float PositiveValue, float NegativeValue) const;
    bool FloatBool(float value, float PositiveValue, float NegativeValue) const;

  private:
    void ShowCompletePanel(int Coins);
    GameManager* Game() const;
    /// Loads the scene of a row of the level-scene table, unless the row or the table is missing.
    void LoadLevel(int row);
    bool Busy() const;
    void StartLoad(std::string scene);
    engine::Routine LoadRoutine(std::string scene);
    /// The number of levels: "TotalLevels", or the table's rows while the menu has never written it.
    int TotalLevels() const;

    engine::RoutineId loading_ = 0;
};

}  // namespace Lume
