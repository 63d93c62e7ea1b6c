// A state behaviour that clears a bool parameter when its state is left.
#pragma once

#include <string>

#include "engine/anim/StateBehaviour.h"

namespace engine {
class Registry;
}

class m_AnimatorExitBool : public engine::StateBehaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string BoolString;

    void OnStateExit(engine::AnimationController& animator, const engine::AnimationStateInfo& state) override;
};
