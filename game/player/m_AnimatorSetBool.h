// A state behaviour that holds a bool parameter while its state plays: one value on entering, one on
// every update and one on leaving ("StickToGround" during a landing, "Interacting" during an action).
#pragma once

#include <string>

#include "engine/anim/StateBehaviour.h"

namespace engine {
class Registry;
}

class m_AnimatorSetBool : public engine::StateBehaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string BoolString = "StickToGround";
    bool BoolEnterValue = false;
    bool BoolUpdate = false;
    bool BoolExitValue = false;

    void OnStateEnter(engine::AnimationController& animator, const engine::AnimationStateInfo& state) override;
    void OnStateUpdate(engine::AnimationController& animator, const engine::AnimationStateInfo& state) override;
    void OnStateExit(engine::AnimationController& animator, const engine::AnimationStateInfo& state) override;
};
