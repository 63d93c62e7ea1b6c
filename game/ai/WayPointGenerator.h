// A patrol route: the waypoints a non-player character walks in order, looping back to the first.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class WayPointGenerator : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float GizmozRadius = 1;  ///< m, the waypoints' markers in the debug drawing
    std::vector<engine::Ref<engine::Transform>> waypoints;
};
