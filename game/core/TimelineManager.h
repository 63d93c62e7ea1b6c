// Plays the gameplay scene's cut-scenes one at a time: activates and plays a cut-scene, offers the skip
// button, and switches the game in and out of cut-scene mode (HUD in focus mode with player input off,
// the player's head look-at off, the camera updated in smart mode).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Button;
class CutsceneDirector;
class LookAtIK;
class Registry;
}  // namespace engine

class TimelineHandler;

namespace Lume {

class TimelineManager : public engine::Behaviour, public SceneSingletonNoSearch<TimelineManager> {
  public:
    static void Register(engine::Registry& registry);

    bool InitFromGameManager = true;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::CutsceneDirector> playableDirector;
    bool IsTimelinePlaying = false;
    engine::Ref<TimelineHandler> Player;
    engine::Ref<engine::LookAtIK> LIK;

    void Awake() override;
    void Start() override;

    void Init();
    void PlayFromTimelines(engine::CutsceneDirector* m_Director);
    void SkipButtonHandler(bool skiable);
    void isTimeLine(bool status);
    /// Fader panel, click sound, then on to 0.1 s before the end so the cut-scene ends itself.
    void SkipCutscene();
};

}  // namespace Lume
