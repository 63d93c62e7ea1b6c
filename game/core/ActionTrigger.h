// A character action of a level step: plays the named action on the character's action performer
// (the player's when IsPlayer), hands it this step's animation-event responses, optionally holds or
// eases the character onto a mark while the action starts, and runs the start and stop lists.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "game/core/IUpdateOptimizer.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class AnimationEventTriggers;
class HumanoidBehavior;
class StateIK;

class ActionTrigger : public engine::Behaviour, public IUpdateOptimizer {
  public:
    static void Register(engine::Registry& registry);

    bool IsPlayer = false;
    std::string ActionToPerform = "None";
    engine::Ref<HumanoidBehavior> Behavior;
    engine::Ref<AnimationEventTriggers> AnimationEvents;
    engine::Ref<engine::Transform> TeleportPosition;
    bool Lerp = false;
    float LerpSpeed = 2;
    /// The hand IK of the interaction spot, switched on and off with the action.
    engine::Ref<StateIK> Ik;
    engine::EventList OnActionStart;
    engine::EventList OnActionStop;
    float PositionSetTimer = 0.5f;  ///< seconds held on the mark
    float PositionLerpTimer = 2;    ///< seconds of easing toward the mark
    bool PositionSet = false;
    float timer = 0;

    void SetAction();
    void StopAction();

    /// In the frame list only while placing a character.
    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override;

    void OnDisable() override;

  private:
    void SetIk(bool on);
    void Placed();

    bool ticking_ = false;
};

}  // namespace Lume
