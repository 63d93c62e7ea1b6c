// A state behaviour of the player's animation controller that sets a bool parameter when its state is
// entered, and optionally the opposite when it is left: the take-off sets "Jumping" and the landings clear
// it; action states hold "Interacting" while they play, which freezes the motor's movement input.
#pragma once

#include <string>

#include "engine/anim/StateBehaviour.h"

namespace engine {
class Registry;
}

namespace Lume {

class SetAnimatorBool : public engine::StateBehaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string Parameter;
    bool Value = true;         ///< written on entering the state
    bool ResetOnExit = false;  ///< on leaving it, write the opposite

    void OnStateEnter(engine::AnimationController& controller,
                      const engine::AnimationStateInfo& state) override;
    void OnStateExit(engine::AnimationController& controller,
                     const engine::AnimationStateInfo& state) override;
};

}  // namespace Lume
