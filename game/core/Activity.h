// One level of the game: switched on by ActivityManager, it places the player, reports its start and,
// after its start delay, runs its OnInit list, which starts the level's tasks. Completing or skipping it
// pays its Cash and opens the mission-complete panel; failing opens the mission-failed panel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class UIManager;

class Activity : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> PlayerInitPosition;
    int Cash = 100;
    float OnInitDelayTimer = 0;      ///< seconds, game time
    float OnCompleteDelayTimer = 0;  ///< not read: the completion delay is ActivityComplete's argument
    engine::EventList OnInit;
    engine::EventList OnComplete;
    engine::EventList OnFailed;
    engine::Ref<UIManager> UI;

    void Awake() override;
    void OnEnable() override;

    void Init();
    /// Runs OnInit once more after OnInitDelayTimer.
    void OnActivityInit();
    /// Completes after `delay` seconds of game time.
    void ActivityComplete(float delay);
    void ActivityComplete();
    void ActivityFailed();
    void ActivitySkipped();

  private:
    engine::Routine StartDelay();
    engine::Routine CompleteAfter(float delay);
    /// The HUD, or nullptr after an error naming the step that needed it.
    UIManager* Hud(const char* step) const;
    void Pay() const;
};

}  // namespace Lume
