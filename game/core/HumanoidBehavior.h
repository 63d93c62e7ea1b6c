// The action performer on every acting character: plays named action states on the character's
// animation controller, returns it to its default action, forwards the action clips' animation events
// to the responses of the action playing, and turns the character toward a mark.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class ActionTrigger;
class AnimationEventTriggers;

class HumanoidBehavior : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string CharacterName;
    engine::Ref<ActionTrigger> DefaultAction;
    std::string ActionPerforming;
    engine::Ref<ActionTrigger> CurrentTrigger;
    engine::Ref<engine::AnimationController> m_Animator;
    engine::Ref<AnimationEventTriggers> AnimationTriggers;

    void Start() override;

    /// Cross-fades to the state `action` over 0.1 s and sets the parameter "Action".
    virtual void SetAction(std::string action, ActionTrigger* trigger);
    /// Clears "Action" and cross-fades to the state "None" over 0.1 s.
    void StopAction();
    void SetDefaultState();
    /// The animation events of the action clips.
    void ActionEvents(std::string str);
    /// Turns toward `t` about the vertical axis, by frame delta × `timer` of the remaining turn.
    void LookAt(engine::Transform* t, float timer);

  private:
    /// The animation controller, or nullptr after an error naming the operation.
    engine::AnimationController* Animator(const char* operation) const;
};

}  // namespace Lume
