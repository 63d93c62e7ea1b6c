// Walks the character's route at walking pace: on reaching a waypoint it dwells there for the
// waypoint's time, then heads for the next one, back to the first after the last.
#pragma once

#include "game/ai/AIAction.h"

namespace Lume {

class PatrolAction : public AIAction {
  public:
    static void Register(engine::Registry& registry);

    float PatrolSpeed = 0.5f;  ///< the agent's speed: half a move vector, a walk

    void Act(AIController& controller) override;
};

}  // namespace Lume
