// How long a patrolling character stays at this waypoint before walking on.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class WaypointPatrolTimer : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float waitTimer = 1;  ///< seconds, game time
};
