// Runs after the player: the player becomes the target and the agent goes at running pace.
#pragma once

#include "game/ai/AIAction.h"

namespace Lume {

class ChaseAction : public AIAction {
  public:
    static void Register(engine::Registry& registry);

    float ChaseSpeed = 1;  ///< the agent's speed: a full move vector, a run

    void Act(AIController& controller) override;
};

}  // namespace Lume
